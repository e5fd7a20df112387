/*
 * Runs whole scenario scripts through run_scenario and checks the exit status and what was written
 * to the two output streams. The fixture writes the script text to a temporary folder, runs it and
 * returns the status with both texts, while where() and at() rebuild the message prefix from that
 * same file name. Status 0 means that the script held, 1 that an expectation failed and 2 that the
 * script could not be read, parsed or started. Tables supply the failing and the malformed
 * scripts, and the remaining tests cover the options, the separation between runs, the record of
 * events and the JSON dump.
 */
#include "app/scenario/runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/temp_folder.hpp"

namespace wy::app {
namespace {

// Runs scripts written to a temporary folder through the runner, as the executable does.
class ScenarioRun : public ::testing::Test {
 protected:
  // What one run leaves behind. The texts are copied out of the streams, so two results can be
  // held and compared independently.
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // The options come by value, so setting the script path leaves the caller's copy alone and it
  // can be passed to a second run. The script always goes to the same file name, which where()
  // relies on; a later run in the same test replaces the earlier script.
  Result run(const std::string& text, Options options = {}) {
    options.script = folder.write("play.scn", text);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_scenario(options, out, err);
    return {status, out.str(), err.str()};
  }

  // How the runner names line LINE of the script, and its whole message for that line.
  std::string where(int line) { return (folder.path() / "play.scn").string() + ":" + std::to_string(line) + ": "; }
  // Failure tests compare this with the whole error text, so a second message or a missing newline
  // would fail them.
  std::string at(int line, const std::string& message) { return where(line) + message + "\n"; }

  // googletest builds a new fixture for each test, so tests do not see one another's files. Runs
  // within one test do share the folder, which is how settings can carry over when data_dir points
  // into it.
  test::TempFolder folder;
};

TEST_F(ScenarioRun, ScriptWhoseExpectationsHoldExitsZeroSilently) {
  const Result r = run(R"(# a comment, then a blank line

set Playername "Ann \"the Hammer\" \\ 2"
set Highscore 5
delete Highscore
load Demo
frames 1
expect scene Demo
expect text timerLabel "0:00"
seconds 0.5
expect text timerLabel "7:49"
expect inactive levelfailedtext
expect active Truck1
expect setting Playername "Ann \"the Hammer\" \\ 2"
expect setting Highscore absent
)");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

// Used by two suites that read the message differently: ScenarioFailure compares it whole,
// ScenarioParseError looks for it as a fragment.
struct FailCase {
  const char* script;
  int line;
  const char* message;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << "line " << c.line << ": " << c.message; }

// ScenarioRun already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScenarioFailure : public ScenarioRun, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioFailure, StopsAtTheFirstFailedExpectationWithExitOneNamingTheLine) {
  const FailCase& c = GetParam();
  const Result r = run(c.script);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, at(c.line, c.message));
}

// Settings keep their type, so the string "7" does not satisfy an expected 7, and the message
// quotes strings but not numbers to make that visible. Inactive objects are still found by name
// and reported as inactive, unlike a name no object has.
INSTANTIATE_TEST_SUITE_P(
    Expectations, ScenarioFailure,
    ::testing::Values(
        FailCase{"load Demo\nframes 1\nexpect setting Totallscore 5\n", 3,
                 "expected setting Totallscore 5, found absent"},
        FailCase{"set name1 \"Rusty\"\nexpect setting name1 \"Dusty\"\n", 2,
                 "expected setting name1 \"Dusty\", found \"Rusty\""},
        FailCase{"set name1 \"7\"\nexpect setting name1 7\n", 2, "expected setting name1 7, found \"7\""},
        FailCase{"set lock1 1\nexpect setting lock1 absent\n", 2, "expected setting lock1 absent, found 1"},
        FailCase{"load Demo\nframes 2\nexpect text timerLabel \"7:48\"\n", 3,
                 "expected text \"7:48\" on \"timerLabel\", found \"7:49\""},
        FailCase{"load Demo\nexpect active levelfailedtext\n", 2,
                 "expected active \"levelfailedtext\", found it inactive"},
        FailCase{"load Demo\nexpect inactive Truck1\n", 2, "expected inactive \"Truck1\", found it active"},
        FailCase{"load Demo\nexpect active Nobody\n", 2,
                 "expected active \"Nobody\", found no object named \"Nobody\""},
        FailCase{"expect scene Demo\n", 1, "expected scene Demo, found no scene"},
        FailCase{"load Demo\nexpect scene Main_Menu\n", 2, "expected scene Main_Menu, found Demo"},
        FailCase{"frames 10\nexpect log \"Tim\"\n", 2,
                 "expected log \"Tim\", found nothing written since the previous match"},
        FailCase{"expect setting a 1\nexpect setting b 1\n", 1, "expected setting a 1, found absent"}));

TEST_F(ScenarioRun, ScriptThatCannotBeParsedExitsTwoBeforeAnythingRuns) {
  Options options;
  options.data_dir = (folder.path() / "data").string();
  const Result r = run("set Highscore 5\nload Demo\nframes 10\n\n# late typo\nframes ten\n", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, at(6, "frames expects a whole number from 0 to 60000000"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "settings.json"));
}

class ScenarioParseError : public ScenarioRun, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioParseError, ExitsTwoNamingTheLine) {
  const FailCase& c = GetParam();
  const Result r = run(c.script);
  EXPECT_EQ(r.status, 2);
  // substr(0, n) accepts a text shorter than n, so an empty or cut-off error fails the comparison
  // instead of throwing. The text itself is printed on failure.
  EXPECT_EQ(r.err.substr(0, where(c.line).size()), where(c.line)) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioParseError,
    ::testing::Values(FailCase{"load Demo\njump 3\n", 2, "unknown command \"jump\""},
                      FailCase{"expect bogus 1\n", 1, "unknown command \"expect bogus\""},
                      FailCase{"ads banner on\n", 1, "ads expects interstitial or rewarded, then on or off"},
                      FailCase{"ads rewarded\n", 1, "ads expects interstitial or rewarded, then on or off"},
                      FailCase{"ads rewarded \"on\"\n", 1, "ads expects interstitial or rewarded"},
                      FailCase{"leaderboard next maybe\n", 1, "leaderboard next expects ok or fail"},
                      FailCase{"leaderboard 3\n", 1, "unknown command \"leaderboard\""},
                      FailCase{"\"load\" Demo\n", 1, "unknown command \"load\""},
                      FailCase{"load Nowhere\n", 1, "unknown scene \"Nowhere\"; scenes:"},
                      FailCase{"load Demo\nframes 1\nseed 3\n", 3, "seed must come before the first load"},
                      FailCase{"seed -3\n", 1, "seed expects a whole number"},
                      FailCase{"frames 1.5\n", 1, "frames expects a whole number"},
                      FailCase{"frames -1\n", 1, "frames expects a whole number from 0 to 60000000"},
                      FailCase{"frames 60000001\n", 1, "frames expects a whole number from 0 to 60000000"},
                      FailCase{"frames 9223372036854775808\n", 1, "frames expects a whole number"},
                      FailCase{"seconds -0.5\n", 1, "seconds expects a number from 0 to 1000000"},
                      FailCase{"seconds 1e300\n", 1, "seconds expects a number from 0 to 1000000"},
                      FailCase{"seconds nan\n", 1, "seconds expects a number from 0 to 1000000"},
                      FailCase{"match-seconds -1\n", 1, "match-seconds expects a number of seconds from 0 to 36000"},
                      FailCase{"match-seconds 2147483648\n", 1, "match-seconds expects a number of seconds from 0"},
                      FailCase{"match-seconds inf\n", 1, "match-seconds expects a number of seconds from 0"},
                      FailCase{"seconds\n", 1, "seconds expects a number"},
                      FailCase{"match-seconds \"9\"\n", 1, "match-seconds expects a number"},
                      FailCase{"set Highscore 1.5\n", 1, "set expects an int value or a quoted string"},
                      FailCase{"set Highscore\n", 1, "set expects KEY"}, FailCase{"delete\n", 1, "delete expects KEY"},
                      FailCase{"expect setting Myscore\n", 1, "expect setting expects"},
                      FailCase{"expect setting Myscore none\n", 1,
                               "expect setting expects an int, a quoted string or absent"},
                      FailCase{"expect text timerLabel 0:00\n", 1, "expect text expects NAME \"text\""},
                      FailCase{"expect log Tim\n", 1, "expect log expects a quoted text"},
                      FailCase{"expect no-event \"a\" \"b\"\n", 1, "expect no-event expects a quoted text"},
                      FailCase{"dump now\n", 1, "dump takes no arguments"},
                      FailCase{"set Playername \"Ann\n", 1, "a quoted word is not closed"},
                      FailCase{"set Playername \"A\\nn\"\n", 1, "a backslash may only escape"},
                      FailCase{"set Playername \"Ann\"x\n", 1, "a quoted word must be followed by a space"},
                      FailCase{"set Play\"er 1\n", 1, "a quote in the middle of a word"},
                      FailCase{"\xEF\xBB\xBFjump 3\n", 1, "unknown command \"jump\""},
                      FailCase{"load Demo\r\nframes x\r\n", 2, "frames expects a whole number"},
                      FailCase{"load Demo\nframes 1 2\n", 2, "frames expects a whole number"},
                      FailCase{"\x01\x02\n", 1, "unknown command"}));

TEST_F(ScenarioRun, ScriptThatCannotBeReadExitsTwo) {
  Options missing;
  missing.script = (folder.path() / "missing.scn").string();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_scenario(missing, out, err), 2);
  EXPECT_EQ(err.str(), *missing.script + ": cannot read the script\n");

  // On some platforms a folder can be opened like a file and fails only when read, so it is tried
  // separately from the missing path. Each attempt gets its own error stream because the whole
  // text is compared.
  Options a_folder;
  a_folder.script = folder.path().string();
  std::ostringstream err2;
  EXPECT_EQ(run_scenario(a_folder, out, err2), 2);
  EXPECT_EQ(err2.str(), *a_folder.script + ": cannot read the script\n");

  // This device never reaches an end of file, so reading must stop by itself at the limit instead
  // of collecting the script first and measuring it afterwards.
  Options endless;
  endless.script = "/dev/zero";
  std::ostringstream err3;
  EXPECT_EQ(run_scenario(endless, out, err3), 2);
  EXPECT_EQ(err3.str(), "/dev/zero: cannot read the script: it is longer than 16 MiB\n");
}

TEST_F(ScenarioRun, SceneOptionLoadsBeforeTheScriptAndForbidsALaterSeed) {
  Options demo;
  demo.scene = "Demo";
  EXPECT_EQ(run("frames 2\nexpect text timerLabel \"7:49\"\n", demo).status, 0);
  const Result seeded = run("seed 4\n", demo);
  EXPECT_EQ(seeded.status, 2);
  EXPECT_EQ(seeded.err, at(1, "seed must come before the first load"));

  // An unknown scene in the option gives the same status as one in a script.
  Options nowhere;
  nowhere.scene = "Nowhere";
  EXPECT_EQ(run("frames 1\n", nowhere).status, 2);
}

// The first run leaves a setting, a one-second match and a lost game behind, and the second checks
// for each of them. Neither run names a data folder, so the setting must not reach the second one.
TEST_F(ScenarioRun, EachRunStartsFromAFreshProcessStateAndAFreshDataFolder) {
  ASSERT_EQ(run("set Highscore 5\nmatch-seconds 1\nload Demo\nseconds 3\nexpect active levelfailedtext\n").status, 0);
  const Result second = run(R"(expect setting Highscore absent
load Demo
frames 2
expect text timerLabel "7:49"
expect inactive levelfailedtext
)");
  EXPECT_EQ(second.status, 0) << second.err;
}

// After two frames the label reads one second less than the length: 66 seconds give 1:05 and 601
// give 10:00. In the second script the arena loaded before the command keeps its 7:49, and only
// the next load takes the new length.
TEST_F(ScenarioRun, MatchSecondsOptionAndCommandSetTheArenasClock) {
  Options short_match;
  short_match.match_seconds = 66.0f;
  EXPECT_EQ(run("load Demo\nframes 2\nexpect text timerLabel \"1:05\"\n", short_match).status, 0);
  // The command applies to the loads after it.
  EXPECT_EQ(run("load Demo\nmatch-seconds 601\nframes 2\nexpect text timerLabel \"7:49\"\nload Demo\nframes 2\n"
                "expect text timerLabel \"10:00\"\n")
                .status,
            0);
  // A match of no length ends when its clock has counted a second below zero.
  const Result none =
      run("match-seconds 0\nload Demo\nframes 60\nexpect inactive levelfailedtext\nframes 1\n"
          "expect active levelfailedtext\n");
  // The failure text is absent after 60 frames and active after one more, which fixes the end of a
  // zero-length match to the 61st frame.
  EXPECT_EQ(none.status, 0) << none.err;
}

// With a named data folder the settings are written to disk and read back by a separate run. Both
// kinds of value are checked, since the number and the string must each keep their type in the
// file.
TEST_F(ScenarioRun, DataDirOptionKeepsTheSettingsForTheNextRun) {
  Options options;
  options.data_dir = (folder.path() / "data").string();
  ASSERT_EQ(run("set Highscore 5\nset Playername \"Ann\"\nload Demo\nframes 1\n", options).status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "settings.json"));
  const Result second = run("expect setting Highscore 5\nexpect setting Playername \"Ann\"\n", options);
  EXPECT_EQ(second.status, 0) << second.err;
}

// Two matches of no length end: the record of effects holds the engine hum's start and the
// pause, then resumed, and the hum and the pause again.
constexpr const char* kTwoEndedMatches = "match-seconds 0\nload Demo\nseconds 1.1\nload Demo\nseconds 1.1\n";

// The expectations are appended to the script of two ended matches. The message is read only when
// the status is 1, so cases that hold leave it empty.
struct EventCase {
  const char* expectations;
  int status;
  const char* message;  // for status 1, at the last line
};
// Newlines become "; " so that a case of several expectations is shown on one line.
void PrintTo(const EventCase& c, std::ostream* os) {
  for (const char* p = c.expectations; *p != '\0'; ++p) *os << (*p == '\n' ? std::string("; ") : std::string(1, *p));
}

class ScenarioEvents : public ScenarioRun, public ::testing::WithParamInterface<EventCase> {};

// The expectation meant to fail has to be the last line of its case. Every script line ends in a
// newline, so counting newlines gives the number of that line: five for the two matches plus one
// expectation makes 6.
TEST_P(ScenarioEvents, MatchInOrderByTheWholeTextOrItsFirstWords) {
  const EventCase& c = GetParam();
  const std::string script = std::string(kTwoEndedMatches) + c.expectations;
  const Result r = run(script);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.status == 1) {
    const int last_line = static_cast<int>(std::count(script.begin(), script.end(), '\n'));
    EXPECT_EQ(r.err, at(last_line, c.message));
  }
}

// The record reads hum, paused, resumed, hum, paused. Each match consumes everything up to its
// line, so "audio" can be met three times, by paused, resumed and paused. After "audio resumed"
// two lines are left, the hum and the second pause, which is why a second "audio resumed" reports
// two lines and a no-event for "audio paused" fails. "audio pa" ends inside a word and matches
// none of the five.
INSTANTIATE_TEST_SUITE_P(
    Records, ScenarioEvents,
    ::testing::Values(
        EventCase{"expect event \"audio paused\"\nexpect event \"audio resumed\"\nexpect event \"audio paused\"\n", 0,
                  ""},
        EventCase{"expect event \"audio\"\nexpect event \"audio\"\nexpect event \"audio\"\n", 0, ""},
        EventCase{"expect event \"audio resumed\"\nexpect no-event \"audio resumed\"\n", 0, ""},
        EventCase{"expect event \"audio pa\"\n", 1,
                  "expected event \"audio pa\", found 5 lines since the previous match, the last: \"sound enginehum\" "
                  "\"audio paused\" \"audio resumed\" \"sound enginehum\" \"audio paused\""},
        EventCase{"expect event \"audio paused extra\"\n", 1,
                  "expected event \"audio paused extra\", found 5 lines since the previous match, the last: "
                  "\"sound enginehum\" \"audio paused\" \"audio resumed\" \"sound enginehum\" \"audio paused\""},
        EventCase{"expect event \"audio resumed\"\nexpect event \"audio resumed\"\n", 1,
                  "expected event \"audio resumed\", found 2 lines since the previous match, the last: \"sound "
                  "enginehum\" \"audio paused\""},
        EventCase{"expect event \"audio resumed\"\nexpect no-event \"audio paused\"\n", 1,
                  "expected no event \"audio paused\", found it since the previous match"},
        EventCase{"expect no-event \"audio\"\n", 1, "expected no event \"audio\", found it since the previous match"}));

// A match of no length ends on its 61st frame, so 63 frames are enough for the pause to be in the
// record and the failure text to be active when the dump is taken.
TEST_F(ScenarioRun, DumpPrintsTheStateAsOneJsonLine) {
  const Result r = run("set Playername \"Ann\"\nset Highscore 7\nmatch-seconds 0\nload Demo\nframes 63\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  const nlohmann::json dump = nlohmann::json::parse(r.out);
  EXPECT_EQ(dump["scene"], "Demo");
  EXPECT_EQ(dump["frame"], 62);  // the index of the last frame run
  // Frame 0 stands at time zero, so 63 frames at 60 a second end at 62/60, not 63/60. The count
  // goes on after the match has ended.
  EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 62.0 / 60.0);
  EXPECT_EQ(dump["settings"]["Playername"], "Ann");
  EXPECT_EQ(dump["settings"]["Highscore"], 7);
  EXPECT_TRUE(dump["settings"]["name1"].is_string());  // the arena drew the rivals' names
  // Comparing the complete list also rules out further events. nlohmann reads these two plain
  // strings as an array; it would make an object only from a list of name and value pairs.
  EXPECT_EQ(dump["events"], (nlohmann::json{"sound enginehum", "audio paused"}));
  EXPECT_TRUE(dump["log"].is_array());

  // Without this flag the checks inside the loop would pass unnoticed if the truck were missing
  // from the dump.
  bool truck_seen = false;
  for (const auto& object : dump["objects"]) {
    EXPECT_NE(object["name"], "time1") << "inactive objects are left out";
    if (object["name"] != "Truck1") continue;
    truck_seen = true;
    EXPECT_EQ(object["tag"], "Player");
    ASSERT_EQ(object["position"].size(), 3u);
  }
  EXPECT_TRUE(truck_seen);
  // The failure text starts out inactive, so its presence shows that the dump reflects the state
  // at the end of the run and not the one just after loading.
  EXPECT_TRUE(std::any_of(dump["objects"].begin(), dump["objects"].end(),
                          [](const auto& o) { return o["name"] == "levelfailedtext"; }));
}

}  // namespace
}  // namespace wy::app
