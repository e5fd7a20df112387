/*
 * Checks how the click and call script commands choose a button and what they answer when the
 * choice is not unique. Each test builds its own buttons on an engine without a loaded scene, runs
 * one command line at a time through the parser and the resulting step, and compares the returned
 * text. The shared list of pressed names then shows which operations ran, and in what order.
 */
#include "app/scenario/button_commands.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

namespace wy::app {
namespace {

// Buttons on a bare engine: each records its own name when its operation runs.
class ButtonCommands : public ::testing::Test {
 protected:
  // Runs the first line of text only. A parse failure comes back with the prefix "parse: ", a
  // failure of the step as its bare message, and success as an empty string, so one comparison
  // tells the three apart.
  std::string run(const std::string& text) {
    const ParsedScript script = split_script(text);
    ParseState state;
    ParsedCommand parsed = parse_command(script.lines.at(0), state);
    if (auto* error = std::get_if<std::string>(&parsed)) return "parse: " + *error;
    return std::get<Step>(parsed)(context).value_or("");
  }

  SceneObject& button(const std::string& name, const std::string& action, SceneObject* parent = nullptr) {
    SceneObject& object = engine().create(name, parent);
    // The name is captured by value because the callback outlives this call. It records the
    // object's name, not the action, so clicking by action still adds the object name.
    object.add<Button>(action, [this, name] { pressed.push_back(name); });
    return object;
  }

  Engine& engine() { return session.engine(); }

  // The context is built from the session and the stream, so both must be declared before it.
  GameSession session{Options{}, GameSession::FreshDataFolder{}};
  std::ostringstream out;
  ScenarioContext context{session, out};
  std::vector<std::string> pressed;
};

TEST_F(ButtonCommands, ClickPressesTheOneActiveButtonByObjectNameOrByAction) {
  SceneObject& panel = engine().create("startpanel");
  button("startok", "GameManager.Gameplaybuttons(startok)", &panel);
  button("Next", "CarSelector.Next");
  EXPECT_EQ(run("click startok"), "");
  EXPECT_EQ(run("click CarSelector.Next"), "");
  // This action holds parentheses and is passed in quotes, which are not part of the name that is
  // matched.
  EXPECT_EQ(run("click \"GameManager.Gameplaybuttons(startok)\""), "");
  EXPECT_EQ(pressed, (std::vector<std::string>{"startok", "Next", "startok"}));
}

TEST_F(ButtonCommands, ClickSeesOnlyLiveButtonsAndListsThemWhenNoneMatches) {
  SceneObject& panel = engine().create("startpanel");
  button("startok", "GameManager.Gameplaybuttons(startok)", &panel);
  button("Next", "CarSelector.Next");
  // Three ways to be out of reach follow: a disabled component, a destroyed object and an inactive
  // parent. Only "Next" stays active.
  button("Buy", "Buy.Buy1").get<Button>()->set_enabled(false);
  engine().destroy(button("Gone", "Gone.Gone"));
  panel.set_active(false);
  EXPECT_EQ(run("click startok"),
            "expected one active button named or doing \"startok\", found none; active buttons: \"Next\" "
            "(CarSelector.Next)");
  EXPECT_EQ(run("click Buy.Buy1"),
            "expected one active button named or doing \"Buy.Buy1\", found none; active buttons: \"Next\" "
            "(CarSelector.Next)");
  // With the last active button gone, the list in the message reads "none".
  engine().find("Next")->set_active(false);
  EXPECT_EQ(run("click Gone"), "expected one active button named or doing \"Gone\", found none; active buttons: none");
  EXPECT_TRUE(pressed.empty());
}

TEST_F(ButtonCommands, ClickMatchingSeveralButtonsPressesNoneAndListsThem) {
  // The first two share an object name, the first and third share an action, so only
  // CarSelector1.Next identifies a single button.
  button("Next", "CarSelector.Next");
  button("Next", "CarSelector1.Next");
  button("Arrow", "CarSelector.Next");
  EXPECT_EQ(run("click Next"),
            "expected one active button named or doing \"Next\", found 2: \"Next\" (CarSelector.Next), \"Next\" "
            "(CarSelector1.Next)");
  EXPECT_EQ(run("click CarSelector.Next"),
            "expected one active button named or doing \"CarSelector.Next\", found 2: \"Next\" (CarSelector.Next), "
            "\"Arrow\" (CarSelector.Next)");
  EXPECT_EQ(run("click CarSelector1.Next"), "");
  // The single entry comes from the last click; the two ambiguous ones pressed nothing.
  EXPECT_EQ(pressed, (std::vector<std::string>{"Next"}));
}

TEST_F(ButtonCommands, CallRunsTheOneButtonWithTheActionActiveOrNot) {
  SceneObject& panel = engine().create("Gameoverpanel");
  button("ok", "GameManager.Gameplaybuttons(ok)", &panel);
  button("Restart", "GameManager.Gameplaybuttons(Restart)", &panel);
  panel.set_active(false);
  EXPECT_EQ(run("call GameManager.Gameplaybuttons(ok)"), "");
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok"}));
  // "ok" is an object name here, and call matches actions only. Its list includes buttons on the
  // inactive panel, unlike the list click gives.
  EXPECT_EQ(run("call ok"),
            "expected one button with the action ok, found none; buttons: \"ok\" (GameManager.Gameplaybuttons(ok)), "
            "\"Restart\" (GameManager.Gameplaybuttons(Restart))");
  // This one is active while the first "ok" is not, yet call does not prefer it: both count as
  // matches.
  button("ok2", "GameManager.Gameplaybuttons(ok)");
  EXPECT_EQ(run("call GameManager.Gameplaybuttons(ok)"),
            "expected one button with the action GameManager.Gameplaybuttons(ok), found 2: \"ok\" "
            "(GameManager.Gameplaybuttons(ok)), \"ok2\" (GameManager.Gameplaybuttons(ok))");
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(ButtonCommands, EachTakesExactlyOneWord) {
  // These messages come from parsing, before a step exists, so the test needs no buttons.
  EXPECT_EQ(run("click"), "parse: click expects TARGET (a button's object name or its action)");
  EXPECT_EQ(run("click a b"), "parse: click expects TARGET (a button's object name or its action)");
  EXPECT_EQ(run("call"), "parse: call expects ACTION (Class.operation or Class.operation(ARG))");
  EXPECT_EQ(run("call A.b c"), "parse: call expects ACTION (Class.operation or Class.operation(ARG))");
}

}  // namespace
}  // namespace wy::app
