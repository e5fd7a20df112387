/*
 * Builds the script steps that press buttons or the back key. Each parse function checks only the
 * number of arguments and returns either an error text or a Step; the buttons are looked up when
 * the step runs, so it sees the scene as it is then. A step returns nullopt on success and a
 * description of the mismatch on failure.
 */
#include "app/scenario/button_commands.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_pointers.hpp"

namespace wy::app {
namespace {

// "name" (action), … for each button, or `none` for an empty list.
std::string describe(const std::vector<Button*>& buttons) {
  if (buttons.empty()) return "none";
  std::string text;
  for (const Button* button : buttons) {
    if (!text.empty()) text += ", ";
    text += quote(button->object().name()) + " (" + button->action() + ")";
  }
  return text;
}

// A button whose name and action both equal the target is listed once, so it does not count as
// ambiguous.
std::vector<Button*> matching(const std::vector<Button*>& buttons, const std::string& target, bool by_name) {
  std::vector<Button*> found;
  for (Button* button : buttons)
    if (button->action() == target || (by_name && button->object().name() == target)) found.push_back(button);
  return found;
}

}  // namespace

ParsedCommand parse_click(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 1) return "click expects TARGET (a button's object name or its action)";
  return Step([target = args[0].text](ScenarioContext& c) -> StepResult {
    std::vector<Button*> live;
    // Inactive buttons are dropped before matching: with two buttons named "ok" of which one is
    // live, the click goes to the live one.
    for (Button* button : all_buttons(c.engine()))
      if (button->live()) live.push_back(button);
    const std::vector<Button*> found = matching(live, target, true);
    if (found.size() == 1) {
      found.front()->click();
      return std::nullopt;
    }
    const std::string want = "expected one active button named or doing " + quote(target);
    if (found.empty()) return want + ", found none; active buttons: " + describe(live);
    return want + ", found " + std::to_string(found.size()) + ": " + describe(found);
  });
}

ParsedCommand parse_call(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 1) return "call expects ACTION (Class.operation or Class.operation(ARG))";
  return Step([action = args[0].text](ScenarioContext& c) -> StepResult {
    const std::vector<Button*> buttons = all_buttons(c.engine());
    // Matches by action alone and over inactive buttons too, so two buttons sharing an action fail
    // here even when just one of them is live.
    const std::vector<Button*> found = matching(buttons, action, false);
    if (found.size() == 1) {
      found.front()->click();
      return std::nullopt;
    }
    const std::string want = "expected one button with the action " + action;
    if (found.empty()) return want + ", found none; buttons: " + describe(buttons);
    return want + ", found " + std::to_string(found.size()) + ": " + describe(found);
  });
}

ParsedCommand parse_back(const std::vector<Word>& args, ParseState&) {
  if (!args.empty()) return "back takes no arguments";
  return Step([](ScenarioContext& c) -> StepResult {
    press_back(c.engine());
    return std::nullopt;
  });
}

}  // namespace wy::app
