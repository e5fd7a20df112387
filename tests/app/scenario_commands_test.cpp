#include "app/scenario/commands.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_session.hpp"
#include "platform/core/engine.hpp"

namespace wy::app {
namespace {

// Runs single script lines against a session while the test writes to its records directly,
// many more lines than the records keep.
class ScenarioCommands : public ::testing::Test {
 protected:
  // "" when the line's step held, else its failure.
  std::string run(const std::string& text) {
    const ParsedScript script = split_script(text);
    EXPECT_EQ(script.lines.size(), 1u) << text;
    ParseState state;
    ParsedCommand parsed = parse_command(script.lines.at(0), state);
    if (auto* error = std::get_if<std::string>(&parsed)) return "parse: " + *error;
    return std::get<Step>(parsed)(context).value_or("");
  }

  void write_log(int from, int to) {
    for (int i = from; i < to; ++i) session.engine().log_line("line " + std::to_string(i));
  }

  GameSession session{Options{}, GameSession::FreshDataFolder{}};
  std::ostringstream out;
  ScenarioContext context{session, out, LineWindow(session.engine().log(), LineWindow::equal),
                          LineWindow(session.engine().events(), LineWindow::equal_or_word_prefix)};
};

TEST_F(ScenarioCommands, ExpectLogSeesEveryLineSinceThePreviousMatchInOrderBeyondTheRecordsCapacity) {
  write_log(0, 5000);
  ASSERT_FALSE(session.engine().log().contains("line 3"));  // the record itself kept only the last ones
  EXPECT_EQ(run(R"(expect log "line 3")"), "");
  EXPECT_EQ(run(R"(expect log "line 2998")"), "");
  EXPECT_EQ(run(R"(expect no-log "line 1000")"), "");  // before the previous match
  EXPECT_EQ(run(R"(expect no-log "line 4999")"), "expected no log \"line 4999\", found it since the previous match");
  EXPECT_EQ(run(R"(expect log "line 2000")"),
            "expected log \"line 2000\", found 2001 lines since the previous match, the last: \"line 4995\" "
            "\"line 4996\" \"line 4997\" \"line 4998\" \"line 4999\"");
  EXPECT_EQ(run(R"(expect log "line 4999")"), "");

  write_log(5000, 8000);
  EXPECT_EQ(run(R"(expect log "line 5001")"), "");
  EXPECT_EQ(run(R"(expect log "line 5000")"),
            "expected log \"line 5000\", found 2998 lines since the previous "
            "match, the last: \"line 7995\" \"line 7996\" \"line 7997\" "
            "\"line 7998\" \"line 7999\"");
}

TEST_F(ScenarioCommands, LogLinesMatchWholeAndEventsByTheirFirstWords) {
  session.engine().log_line("store purchase basic");
  session.engine().events().write("store purchase basic");
  session.engine().events().write("store purchasebasic");
  EXPECT_NE(run(R"(expect log "store purchase")"), "");
  EXPECT_EQ(run(R"(expect log "store purchase basic")"), "");
  EXPECT_EQ(run(R"(expect event "store purchase")"), "");
  EXPECT_NE(run(R"(expect event "store purchase")"), "") << "\"store purchasebasic\" is another word";
  EXPECT_EQ(run(R"(expect event "store purchasebasic")"), "");
}

TEST_F(ScenarioCommands, ExpectOnANameThatSeveralObjectsShareFailsAndListsThem) {
  Engine& engine = session.engine();
  SceneObject& truck = engine.create("Truck1");
  engine.create("Body", &engine.create("Truck1 Model", &truck));
  engine.create("Body").set_active(false);
  engine.destroy(engine.create("Body"));  // on its way out: not one of them
  const std::string listed = "found 2 objects named \"Body\": \"Truck1/Truck1 Model/Body\" \"Body\"";
  EXPECT_EQ(run("expect active Body"), "expected active \"Body\", " + listed);
  EXPECT_EQ(run("expect inactive Body"), "expected inactive \"Body\", " + listed);
  EXPECT_EQ(run(R"(expect text Body "")"), "expected text \"\" on \"Body\", " + listed);
  EXPECT_EQ(run("expect active Truck1"), "");
}

TEST(LineWindow, WordPrefixRule) {
  struct Case {
    const char* line;
    const char* wanted;
    bool matches;
  };
  for (const Case& c : {Case{"audio paused", "audio paused", true}, Case{"audio paused", "audio", true},
                        Case{"open-url https://x", "open-url", true}, Case{"audio paused", "audio pa", false},
                        Case{"audio", "audio paused", false}, Case{"audio paused", "", false}, Case{"", "", true}}) {
    EXPECT_EQ(LineWindow::equal_or_word_prefix(c.line, c.wanted), c.matches) << c.line << " / " << c.wanted;
  }
}

}  // namespace
}  // namespace wy::app
