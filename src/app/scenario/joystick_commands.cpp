/*
 * Turns the words of a script line into steps that work the on-screen joystick or the built-in
 * driver. Each parser checks its arguments and captures plain values only. The joystick is looked
 * up when the step runs, because the script is parsed before there is a scene to search.
 */
#include "app/scenario/joystick_commands.hpp"

#include <charconv>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/joystick.hpp"
#include "truck/autopilot.hpp"

namespace wy::app {
namespace {

// The first live joystick in the engine's object order wins; the result is null when there is
// none.
Joystick* live_joystick(Engine& engine) {
  for (const auto& object : engine.objects())
    if (Joystick* joystick = object->get<Joystick>(); joystick != nullptr && joystick->live()) return joystick;
  return nullptr;
}

// The whole word must be a number, so 1.5x fails on ptr == end. from_chars also reads inf and nan,
// which isfinite turns away. On failure out may already have been written, so callers must not use
// it then.
bool parse_float(const Word& word, float& out) {
  if (word.quoted) return false;
  const char* end = word.text.data() + word.text.size();
  auto [ptr, ec] = std::from_chars(word.text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

constexpr const char* kNoJoystick = "expected an on-screen joystick in the scene, found none";

ParsedCommand parse_stick(const std::vector<Word>& args, ParseState&) {
  float x = 0.0f;
  float y = 0.0f;
  if (args.size() != 2 || !parse_float(args[0], x) || !parse_float(args[1], y)) return "stick expects X Y";
  return Step([x, y](ScenarioContext& c) -> StepResult {
    Joystick* joystick = live_joystick(c.engine());
    if (joystick == nullptr) return kNoJoystick;
    // Touch down on the base, then drag to the deflection in the control's own units. A finger
    // a thousand ranges away pulls as hard as one farther, and its position stays a number.
    constexpr float kFarthest = 1000.0f;
    // Pressing only when not held lets several stick lines in a row act as one finger that keeps
    // moving until release.
    if (!joystick->held()) joystick->press(joystick->base());
    // With a movement_range of 50, stick 1 0 drags to the base plus 50 in x.
    joystick->drag(joystick->base() + within_circle(glm::vec2(x, y), kFarthest) * joystick->movement_range);
    return std::nullopt;
  });
}

ParsedCommand parse_release(const std::vector<Word>& args, ParseState&) {
  if (!args.empty()) return "release takes no arguments";
  return Step([](ScenarioContext& c) -> StepResult {
    Joystick* joystick = live_joystick(c.engine());
    if (joystick == nullptr) return kNoJoystick;
    joystick->release();
    return std::nullopt;
  });
}

ParsedCommand parse_autopilot(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 1 || args[0].quoted || (args[0].text != "on" && args[0].text != "off"))
    return "autopilot expects on or off";
  const bool on = args[0].text == "on";
  return Step([on](ScenarioContext& c) -> StepResult {
    if (!Autopilot::switch_all(c.engine(), on)) return "expected the built-in driver in the scene, found none";
    return std::nullopt;
  });
}

}  // namespace

std::vector<ScenarioCommand> joystick_commands() {
  return {{"stick", parse_stick}, {"release", parse_release}, {"autopilot", parse_autopilot}};
}

}  // namespace wy::app
