/*
 * Plays at random: once per frame play() may click a live button, may type into a live field, and
 * moves a stick if one is live. Fields and sticks are gathered by scene_loaded(), which has to run
 * after each load, while buttons are looked up afresh for every press. All rolls draw from one
 * seeded generator, so adding or removing a roll shifts the later choices of a seed.
 */
#include "soak/monkey.hpp"

#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/joystick.hpp"

namespace wy::soak {
namespace {

// A press every second or so, a typed name now and then, and a thumb on the stick most of the time.
constexpr double kPressChance = 1.0 / 45.0;
constexpr double kTypeChance = 1.0 / 300.0;
constexpr double kLetGoChance = 1.0 / 120.0;

const char* const kNastyPieces[] = {"Player",    "\xff\xfe",  "\xc3", "\xc0\xaf",     "\xed\xa0\x80", "\n",
                                    "\t",        "\x01",      "\x7f", "\xe2\x80\xae", "שלום",         "مرحبا",
                                    "🚚💥",        "\"quote\"", "\\",   "{\"a\":1}",    "%s%n%x",       "\xef\xbb\xbf",
                                    "e\xcc\x81", " ",         "",     "名前",         "\0x",          "]]>"};

template <class T>
void collect(Engine& engine, std::vector<Monkey::Found<T>>& found) {
  found.clear();
  for (const auto& object : engine.objects())
    for (const auto& component : object->components())
      if (auto* c = dynamic_cast<T*>(component.get())) found.push_back({object, c});
}

}  // namespace

void Monkey::scene_loaded(Engine& engine) {
  collect(engine, fields_);
  collect(engine, sticks_);
}

template <class T>
T* Monkey::any_live(std::vector<Found<T>>& found) {
  std::vector<T*> live;
  // The component pointer owns nothing and may dangle once its object is gone, so expired() has to
  // be tested before live().
  for (const auto& f : found)
    if (!f.object.expired() && f.component->live()) live.push_back(f.component);
  if (live.empty()) return nullptr;
  // Both bounds are inclusive, hence size - 1, which would wrap round had the empty list not
  // returned above.
  return live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random_)];
}

void Monkey::play(Engine& engine) {
  if (chance(kPressChance)) press_a_button(engine);
  if (chance(kTypeChance)) type_into_a_field();
  wiggle_the_stick();
}

void Monkey::press_a_button(Engine& engine) {
  std::vector<Button*> live;
  for (Button* button : all_buttons(engine))
    if (button->live()) live.push_back(button);
  if (live.empty()) return;
  live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random_)]->click();
  ++presses_;
}

void Monkey::type_into_a_field() {
  InputField* field = any_live(fields_);
  if (field == nullptr) return;
  field->type(any_text());
  if (chance(0.5)) field->end_edit();
  ++texts_;
}

void Monkey::wiggle_the_stick() {
  Joystick* found = any_live(sticks_);
  if (found == nullptr) return;
  Joystick& stick = *found;
  // Letting go ends the frame's turn, so the next press comes a frame later at the earliest.
  if (stick.held() && chance(kLetGoChance)) {
    stick.release();
    return;
  }
  std::uniform_real_distribution<float> pull(-1.5f, 1.5f);
  if (!stick.held()) stick.press(stick.base());
  // Each axis pulls up to one and a half times the range, so about a third of its pulls go past
  // it: with a range of 100, a pull of 1.5 lands 150 from the base.
  stick.drag(stick.base() + glm::vec2(pull(random_), pull(random_)) * stick.movement_range);
}

std::string Monkey::any_text() {
  if (chance(0.05)) return std::string(10'000, 'W');
  std::string text;
  // Zero pieces is a valid draw and types an empty text.
  const int pieces = std::uniform_int_distribution<int>(0, 6)(random_);
  for (int i = 0; i < pieces; ++i)
    text += kNastyPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kNastyPieces) - 1)(random_)];
  // A zero byte is pushed as a character because += on a C string stops before it.
  if (chance(0.2)) text.push_back('\0');
  return text;
}

}  // namespace wy::soak
