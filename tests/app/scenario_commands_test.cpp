/*
 * Drives single scenario steps against a live game session, so a test can write log lines and
 * events between one step and the next. The fixture's plan() parses a whole script and builds a
 * context that knows the texts the script will look for; next() then runs one step, and run() does
 * both for a one-line script. Because matching starts from that context, a test must plan before
 * it writes the lines it expects to be found. The tests cover the order of matches, how little is
 * retained over a long run, ambiguous object names and typing into input fields, with the rule for
 * matching by first words checked directly at the end.
 */
#include "app/scenario/commands.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/game_session.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/input_field.hpp"

namespace wy::app {
namespace {

// Runs a script's steps one by one against a session while the test writes to its records
// directly, many more lines than the records keep. The script is parsed whole first, as the
// runner does, so its expectations meet every line written from then on.
class ScenarioCommands : public ::testing::Test {
 protected:
  // The lines share one ParseState, which gathers the expected texts as they are parsed. The
  // context is therefore built last, when that list is complete, and takes it over. Anything
  // written before this call is not seen by the new plan's expectations.
  void plan(const std::string& text) {
    const ParsedScript script = split_script(text);
    ParseState state;
    steps.clear();
    for (const ScriptLine& line : script.lines) {
      ParsedCommand parsed = parse_command(line, state);
      // The variant holds either a step or the parser's error text. A failed ASSERT leaves only
      // this function, not the calling test, and the steps parsed so far stay in place.
      ASSERT_TRUE(std::holds_alternative<Step>(parsed))
          << "line " << line.number << ": " << std::get<std::string>(parsed);
      steps.push_back(std::move(std::get<Step>(parsed)));
    }
    next_step = 0;
    context.reset();
    context.emplace(session, out, std::move(state.expected));
  }

  // The next step: "" when it held, else its failure.
  std::string next() { return steps.at(next_step++)(*context).value_or(""); }

  // A script of one line, run at once.
  std::string run(const std::string& text) {
    // Planning again replaces the context, so an expectation run this way starts with no written
    // lines behind it.
    plan(text);
    return next();
  }

  void write_log(int from, int to) {
    for (int i = from; i < to; ++i) session.engine().log_line("line " + std::to_string(i));
  }

  // The context is built on session and out, so both are declared before it: members are destroyed
  // in reverse order, and the context goes first.
  GameSession session{Options{}, GameSession::FreshDataFolder{}};
  std::ostringstream out;
  // Empty until plan() has run, because its constructor needs the texts gathered while parsing.
  std::optional<ScenarioContext> context;
  std::vector<Step> steps;
  std::size_t next_step = 0;
};

TEST_F(ScenarioCommands, ExpectLogSeesEveryLineSinceThePreviousMatchInOrderBeyondTheRecordsCapacity) {
  plan(R"(expect log "line 3"
expect log "line 2998"
expect no-log "line 1000"
expect log "line 4999"
expect log "line 5001"
expect no-log "line 5000"
expect log "line 5000"
)");
  write_log(0, 5000);
  ASSERT_FALSE(session.engine().log().contains("line 3"));  // the record itself kept only the last ones
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "") << "line 1000 came before the previous match";
  EXPECT_EQ(next(), "");
  write_log(5000, 8000);
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "") << "line 5000 came before the previous match";
  EXPECT_EQ(next(),
            "expected log \"line 5000\", found 2998 lines since the previous match, the last: \"line 7995\" "
            "\"line 7996\" \"line 7997\" \"line 7998\" \"line 7999\"");
}

TEST_F(ScenarioCommands, ExpectNoLogSeesTheLinesSinceThePreviousMatchUpToItsOwnStep) {
  plan(R"(expect log "line 10"
expect no-log "line 10"
expect no-log "line 12"
expect log "line 11"
expect no-log "line 20"
)");
  write_log(0, 12);
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "") << "the matched line itself is not after the match";
  write_log(12, 13);
  EXPECT_EQ(next(), "expected no log \"line 12\", found it since the previous match")
      << "written after line 11 was met, still before the no-log's own step";
  EXPECT_EQ(next(), "");
  write_log(20, 21);
  EXPECT_EQ(next(), "expected no log \"line 20\", found it since the previous match");
}

TEST_F(ScenarioCommands, ExpectLogFailsWithTheLastLinesSinceThePreviousMatch) {
  plan(R"(expect log "line 2"
expect log "line 2000"
)");
  write_log(0, 10);
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(),
            "expected log \"line 2000\", found 7 lines since the previous match, the last: \"line 5\" "
            "\"line 6\" \"line 7\" \"line 8\" \"line 9\"");
  // The ten lines are still in the session, but run() builds a new context, for which nothing has
  // been written yet.
  EXPECT_EQ(run(R"(expect log "line 1")"), "expected log \"line 1\", found nothing written since the previous match");
}

// No step runs until all 200000 lines are written, so the outcome has to be worked out as the
// lines arrive, from the texts known since parsing. The bound is checked after each write, not
// just at the end, to catch a buffer that grows in between.
TEST_F(ScenarioCommands, AScriptThatPlaysOnKeepsOnlyTheLinesItsMessagesQuote) {
  plan(R"(expect log "line 3"
expect event "sound Truck1"
expect no-log "line 5"
expect log "line 199999"
expect no-event "sound"
)");
  for (int i = 0; i < 200'000; ++i) {
    session.engine().log_line("line " + std::to_string(i));
    // The one sound is the second event written, at i = 100. Once the second step has met it, only
    // "vibrate" follows, so the final no-event holds.
    if (i % 100 == 0) session.engine().events().write(i == 100 ? "sound Truck1" : "vibrate");
    ASSERT_LE(context->log.retained_lines(), ExpectedLines::kShown);
    ASSERT_LE(context->events.retained_lines(), ExpectedLines::kShown);
  }
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "expected no log \"line 5\", found it since the previous match");
  EXPECT_EQ(next(), "");
  EXPECT_EQ(next(), "");
}

// In the third case the first expectation uses up "store purchase basic", and the second finds
// only "store purchasebasic", where no space follows the wanted words.
TEST_F(ScenarioCommands, LogLinesMatchWholeAndEventsByTheirFirstWords) {
  const std::pair<const char*, bool> cases[] = {
      {R"(expect log "store purchase")", false},
      {R"(expect log "store purchase basic")", true},
      {"expect event \"store purchase\"\nexpect event \"store purchase\"", false},  // "purchasebasic" is another word
      {"expect event \"store purchase\"\nexpect event \"store purchasebasic\"", true},
  };
  for (const auto& [script, holds] : cases) {
    // The session keeps the lines of earlier cases, and planning first puts them out of reach.
    // Otherwise the third case would find an older "store purchase basic" and hold.
    plan(script);
    session.engine().log_line("store purchase basic");
    session.engine().events().write("store purchase basic");
    session.engine().events().write("store purchasebasic");
    std::string failure;
    for (std::size_t i = 0; i < steps.size() && failure.empty(); ++i) failure = next();
    EXPECT_EQ(failure.empty(), holds) << script << ": " << failure;
  }
}

// An ambiguous name fails before any state is compared: "expect active Body" is refused although
// one of the two is active. Inactive objects count, while one already marked for destruction does
// not.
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
  // Names are compared whole, so "Truck1 Model" does not make "Truck1" ambiguous.
  EXPECT_EQ(run("expect active Truck1"), "");
}

TEST_F(ScenarioCommands, TypeFillsTheActiveFieldAndFinishesTheEditAndExpectTextReadsIt) {
  Engine& engine = session.engine();
  InputField& field = engine.create("input").add<InputField>();
  // The limit counts characters, not bytes: "Zoë " is four characters but five bytes in UTF-8, and
  // the final Z is what gets cut.
  field.character_limit = 4;
  std::vector<std::string> edits;
  field.on_end_edit.push_back([&] { edits.push_back(field.text()); });
  EXPECT_EQ(run(R"(type input "Zoë Z")"), "");
  EXPECT_EQ(edits, std::vector<std::string>{"Zoë "});
  EXPECT_EQ(run(R"(expect text input "Zoë ")"), "");
  EXPECT_EQ(run(R"(expect text input "Zoë Z")"), "expected text \"Zoë Z\" on \"input\", found \"Zoë \"");
  field.object().set_active(false);
  EXPECT_EQ(run(R"(type input "Al")"), "expected an active input field named \"input\", found it inactive");
  engine.create("label");
  EXPECT_EQ(run(R"(type label "Al")"), "expected an active input field named \"label\", found an object without one");
  // The two refused attempts must not have finished an edit, so the count stays at the one from
  // the first type command.
  EXPECT_EQ(edits.size(), 1u);
}

// The wanted text must equal the line or be followed in it by a space: "audio" matches "audio
// paused", but "audio pa" stops inside a word. Empty text matches only an empty line, not
// everything.
TEST(ExpectedLines, WordPrefixRule) {
  struct Case {
    const char* line;
    const char* wanted;
    bool matches;
  };
  for (const Case& c : {Case{"audio paused", "audio paused", true}, Case{"audio paused", "audio", true},
                        Case{"open-url https://x", "open-url", true}, Case{"audio paused", "audio pa", false},
                        Case{"audio", "audio paused", false}, Case{"audio paused", "", false}, Case{"", "", true}}) {
    EXPECT_EQ(ExpectedLines::equal_or_word_prefix(c.line, c.wanted), c.matches) << c.line << " / " << c.wanted;
  }
}

}  // namespace
}  // namespace wy::app
