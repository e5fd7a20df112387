/*
 * Finds what a pointer or the back key lands on, and carries a press from down through move to up.
 * Points arrive in screen pixels, and dividing them by a frame's scale gives the reference pixels
 * of canvas_box. A press is offered to an input field, then a button, then the joystick, and the
 * first taker ends the search. Button presses are kept per pointer, so several fingers can hold
 * buttons at once, while the joystick has one holder. Targets are looked up anew on move and up,
 * so a panel that appears mid-press changes the outcome.
 */
#include "platform/ui/canvas_pointers.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/pause_menu.hpp"

namespace wy {
namespace {

template <class Control>
const Canvas* live_canvas_of(const Control& control) {
  const Canvas* canvas = control.object().template get_in_parents<Canvas>();
  return canvas != nullptr && canvas->live() ? canvas : nullptr;
}

// A panel on the screen takes the presses for its own buttons alone.
bool pressable(const Button& button, const Panel* top) {
  // With no live panel, top is null and matches buttons outside every panel. A button under a
  // panel that is not live still has that panel as its layer, so it does not match.
  return button.placed() && button.live() && live_canvas_of(button) != nullptr && layer_of(button.object()) == top;
}

Joystick* live_joystick(const Engine& engine) {
  for (const auto& object : engine.objects())
    if (Joystick* joystick = object->get<Joystick>(); joystick != nullptr && joystick->live()) return joystick;
  return nullptr;
}

// The joystick works in its canvas's safe-area units; one without a canvas takes screen pixels.
glm::vec2 in_joystick_units(const Joystick& joystick, const glm::vec2& point, const glm::ivec2& screen) {
  const Canvas* canvas = joystick.object().get_in_parents<Canvas>();
  // On a 1280 by 720 screen with the default canvas the scale is 1 and safe_min is (38.4, 21.6),
  // so the point (640, 360) becomes (601.6, 338.4).
  return canvas != nullptr ? canvas_frame(*canvas, screen).to_safe_units(point) : point;
}

}  // namespace

InputField* input_field_at(const Engine& engine, const glm::vec2& point, const glm::ivec2& screen) {
  const Panel* top = top_panel(engine);
  InputField* found = nullptr;
  for (const auto& object : engine.objects()) {
    InputField* field = object->get<InputField>();
    if (field == nullptr || !field->live() || field->size.x <= 0.0f || layer_of(*object) != top) continue;
    const Canvas* canvas = live_canvas_of(*field);
    if (canvas == nullptr) continue;
    const CanvasFrame frame = canvas_frame(*canvas, screen);
    // The scan goes on after a hit, so the later object wins where fields overlap. At scale 1.5 a
    // press at x 960 is tested as 640.
    if (canvas_box(*field, frame).contains(point / frame.scale)) found = field;
  }
  return found;
}

Button* button_at(const Engine& engine, const glm::vec2& point, const glm::ivec2& screen) {
  const std::vector<Button*> buttons = all_buttons(engine);
  const Panel* top = top_panel(engine);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    if (!pressable(**it, top)) continue;
    // pressable has already found a live canvas for this button, so the dereference cannot meet
    // null.
    const CanvasFrame frame = canvas_frame(*live_canvas_of(**it), screen);
    if (canvas_box(**it, frame).contains(point / frame.scale)) return *it;
  }
  return nullptr;
}

Button* only_pressable_button(const Engine& engine) {
  Button* found = nullptr;
  const Panel* top = top_panel(engine);
  for (Button* button : all_buttons(engine)) {
    if (!pressable(*button, top)) continue;
    // A second candidate makes the choice ambiguous, so the answer is none rather than the first.
    if (found != nullptr) return nullptr;
    found = button;
  }
  return found;
}

Button* back_button(const Engine& engine) {
  const std::vector<Button*> buttons = all_buttons(engine);
  const Panel* top = top_panel(engine);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if ((*it)->answers_back && pressable(**it, top)) return *it;
  return nullptr;
}

void press_back(Engine& engine) {
  if (Button* button = back_button(engine)) {
    button->click();
    return;
  }
  toggle_pause_menu(engine);
}

CanvasPointers::ButtonPress* CanvasPointers::button_press(std::int64_t pointer) {
  auto it = std::find_if(button_presses_.begin(), button_presses_.end(),
                         [&](const ButtonPress& p) { return p.pointer == pointer; });
  // The result points into button_presses_, so adding or erasing a press invalidates it.
  return it != button_presses_.end() ? &*it : nullptr;
}

void CanvasPointers::show_pressed(const Ref<Button>& button) {
  if (!button) return;
  // Worked out from all presses, not just the latest event: a button held by two fingers stays
  // pressed until neither is over it.
  button->set_pressed(std::any_of(button_presses_.begin(), button_presses_.end(),
                                  [&](const ButtonPress& p) { return p.button == button && p.over; }));
}

void CanvasPointers::down(Engine& engine, std::int64_t pointer, const glm::vec2& point, const glm::ivec2& screen) {
  // A repeated down from a pointer that already holds something is dropped, so a pointer has at
  // most one entry.
  if (button_press(pointer) != nullptr || (joystick_ && joystick_pointer_ == pointer)) return;
  // A press anywhere but on the focused field ends its edit; one on a field gives it the keys.
  InputField* field = input_field_at(engine, point, screen);
  if (InputField* focused = focused_input_field(engine); focused != nullptr && focused != field) focused->blur();
  if (field != nullptr) {
    field->focus();
    return;
  }
  if (Button* button = button_at(engine, point, screen); button != nullptr) {
    button_presses_.push_back({pointer, *button});
    show_pressed(*button);
    return;
  }
  if (joystick_ || top_panel(engine) != nullptr) return;  // another pointer holds it, or a panel shows
  Joystick* joystick = live_joystick(engine);
  if (joystick != nullptr && joystick->press(in_joystick_units(*joystick, point, screen))) {
    // Stored once press has accepted the point; a refused press leaves the joystick free for the
    // next pointer.
    joystick_ = *joystick;
    joystick_pointer_ = pointer;
  }
}

void CanvasPointers::move(Engine& engine, std::int64_t pointer, const glm::vec2& point, const glm::ivec2& screen) {
  if (ButtonPress* press = button_press(pointer); press != nullptr) {
    // The button is tested first because button_at returns null on a miss, which must not compare
    // equal to a button that is gone.
    press->over = press->button && button_at(engine, point, screen) == press->button.get();
    show_pressed(press->button);
    return;
  }
  if (joystick_ && joystick_pointer_ == pointer) joystick_->drag(in_joystick_units(*joystick_, point, screen));
}

void CanvasPointers::up(Engine& engine, std::int64_t pointer, const glm::vec2& point, const glm::ivec2& screen) {
  if (ButtonPress* press = button_press(pointer); press != nullptr) {
    // Copied because the erase below invalidates press. The entry goes before show_pressed so this
    // pointer no longer counts, and before click so the handlers run with the press already over.
    const Ref<Button> button = press->button;
    std::erase_if(button_presses_, [&](const ButtonPress& p) { return p.pointer == pointer; });
    show_pressed(button);
    // Letting go off the button, or after it left the screen, takes the press back.
    if (button && button_at(engine, point, screen) == button.get()) button->click();
    return;
  }
  // joystick_pointer_ keeps its last value after a release, so joystick_ is what tells whether the
  // stick is held.
  if (joystick_pointer_ != pointer) return;
  if (joystick_) joystick_->release();
  joystick_.reset();
}

}  // namespace wy
