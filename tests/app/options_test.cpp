/*
 * Checks how parse_options turns a list of arguments into a ParsedOptions, which carries both the
 * filled-in options and an error text. The tests of accepted command lines first require the error
 * to be empty and then read the options, while a table of rejected ones goes through a single
 * parameterised test that looks for a fragment of the message. Between them they fix the ends of
 * the numeric ranges, which flags imply or exclude one another, and when a word that begins with a
 * dash still counts as a value. Each test makes its own calls and shares no state with the others.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace wy::app {
namespace {

// An absent flag has to stay distinguishable from one given as zero, so this checks that nothing
// is filled in, not that the values are some default.
TEST(ParseOptions, EmptyCommandLineSetsNothing) {
  const ParsedOptions parsed = parse_options({});
  EXPECT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_FALSE(o.help || o.version || o.headless);
  EXPECT_FALSE(o.seed || o.data_dir || o.match_seconds || o.scene || o.run_seconds || o.script || o.log);
}

// The seed is 2^64 - 1, the largest an unsigned 64-bit number holds, so parsing through a signed
// or floating type would lose it. 12.5 has an exact float form, which makes the plain equality
// below sound. The lone "-" after --log is taken as its value, and -h works as the short spelling
// of the help flag.
TEST(ParseOptions, EveryFlagWithItsValue) {
  const ParsedOptions parsed = parse_options({"--headless", "--seed", "18446744073709551615", "--match-seconds", "12.5",
                                              "--data-dir", "/d", "--scene", "Demo", "--log", "-", "--version", "-h"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.version);
  EXPECT_TRUE(o.help);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.match_seconds, 12.5f);
  EXPECT_EQ(o.data_dir, "/d");
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_EQ(o.log, "-");
}

// A run of a given length turns headless on without the flag being passed. A script decides for
// itself how long it runs, so run_seconds must stay empty there, and --run-seconds beside --script
// is refused in the table below.
TEST(ParseOptions, RunSecondsImpliesHeadlessAndScriptKeepsItsOwnRun) {
  const ParsedOptions run = parse_options({"--run-seconds", "3"});
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.options.headless);
  EXPECT_EQ(run.options.run_seconds, 3.0);

  const ParsedOptions script = parse_options({"--script", "a.scn", "--seed", "0", "--match-seconds", "0"});
  ASSERT_EQ(script.error, "");
  EXPECT_EQ(script.options.script, "a.scn");
  EXPECT_EQ(script.options.seed, 0u);
  EXPECT_EQ(script.options.match_seconds, 0.0f);  // the clock ends such a match a second later
  EXPECT_FALSE(script.options.run_seconds);
}

// Neither command line here passes --headless. Asking for --matches or --json with --autopilot
// switches it on, whereas --autopilot alone is an error in the table below. A trace is accepted
// both for such a series and for a script.
TEST(ParseOptions, MatchSeriesIsHeadlessAndTraceGoesWithHeadlessAndScriptedRuns) {
  const ParsedOptions series = parse_options({"--autopilot", "--matches", "3", "--json", "--trace", "t.txt"});
  ASSERT_EQ(series.error, "");
  EXPECT_TRUE(series.options.headless);
  EXPECT_EQ(series.options.matches, 3);
  EXPECT_TRUE(series.options.json);
  EXPECT_EQ(series.options.trace, "t.txt");
  EXPECT_EQ(parse_options({"--script", "a.scn", "--trace", "t.txt"}).error, "");
}

// Both ends of each range are inclusive. The values just outside, such as 36000.1 and 1000000.01,
// are in the table of bad cases.
TEST(ParseOptions, LengthsAtTheEndsOfTheirRanges) {
  const ParsedOptions longest = parse_options({"--match-seconds", "36000", "--run-seconds", "1e6"});
  ASSERT_EQ(longest.error, "");
  EXPECT_EQ(longest.options.match_seconds, 36000.0f);
  EXPECT_EQ(longest.options.run_seconds, 1.0e6);
  // The limit in seconds and the limit in frames have to agree: 1000000 seconds at 60 frames each
  // is 60000000 frames, the same count --frames accepts at most. Changing one limit or the frame
  // rate means changing the other.
  EXPECT_EQ(frames_in(*longest.options.run_seconds), kMaxRunFrames);
  const ParsedOptions longest_shot = parse_options({"--screenshot", "a.png", "--frames", "60000000"});
  ASSERT_EQ(longest_shot.error, "");
  EXPECT_EQ(longest_shot.options.frames, kMaxRunFrames);

  const ParsedOptions shortest = parse_options({"--match-seconds", "0", "--run-seconds", "0"});
  ASSERT_EQ(shortest.error, "");
  EXPECT_EQ(shortest.options.match_seconds, 0.0f);
  // run_seconds is an optional, and an empty one never equals 0.0, so this also proves that a zero
  // length counts as given.
  EXPECT_EQ(shortest.options.run_seconds, 0.0);
}

// A rejected command line and a fragment its message must contain. The fragment must not be empty,
// since an empty string is found in any message, even the empty one of a successful parse.
struct BadCase {
  std::vector<std::string> args;
  const char* error;
};
// googletest finds this by argument-dependent lookup and uses it to show the arguments of a case
// instead of the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << arg << " ";
}

class BadOptions : public ::testing::TestWithParam<BadCase> {};

// Only a fragment is compared, so a case may quote just the telling part, such as "do not go
// together". A command line that is wrongly accepted leaves the error empty and fails here too.
TEST_P(BadOptions, AreRejectedWithAMessageNamingTheFlag) {
  const ParsedOptions parsed = parse_options(GetParam().args);
  EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << "error: " << parsed.error;
}

// Several cases sit one step past a limit: 18446744073709551616 is 2^64, one more than the largest
// seed, and 60000001 is one frame too many. 1e39 exceeds what a float can hold yet must still give
// the range message. The short fragment "needs a number" is also the start of that range message,
// so the nan and inf cases accept either wording. A word beginning with two dashes is never taken
// as a value, so "--log --headless" reports the missing value of --log.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadOptions,
    ::testing::Values(
        BadCase{{"--frobnicate"}, "unknown option '--frobnicate'"}, BadCase{{"headless"}, "unknown option 'headless'"},
        BadCase{{"--seed"}, "--seed needs a whole number"}, BadCase{{"--seed", "-1"}, "--seed needs a whole number"},
        BadCase{{"--seed", "12x"}, "--seed needs a whole number"},
        BadCase{{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        BadCase{{"--match-seconds"}, "--match-seconds needs a number"},
        BadCase{{"--match-seconds", "soon"}, "--match-seconds needs a number"},
        BadCase{{"--match-seconds", "nan"}, "--match-seconds needs a number"},
        BadCase{{"--match-seconds", "inf"}, "--match-seconds needs a number"},
        BadCase{{"--match-seconds", "-1"}, "--match-seconds needs a number of seconds from 0 to 36000"},
        BadCase{{"--match-seconds", "36000.1"}, "--match-seconds needs a number of seconds from 0 to 36000"},
        BadCase{{"--match-seconds", "2147483648"}, "--match-seconds needs a number of seconds from 0 to 36000"},
        BadCase{{"--match-seconds", "1e39"}, "--match-seconds needs a number of seconds from 0 to 36000"},
        BadCase{{"--run-seconds", "-1"}, "--run-seconds needs a number of seconds from 0 to 1000000"},
        BadCase{{"--run-seconds", "inf"}, "--run-seconds needs a number"},
        BadCase{{"--run-seconds", "1e300"}, "--run-seconds needs a number of seconds from 0 to 1000000"},
        BadCase{{"--run-seconds", "1000000.01"}, "--run-seconds needs a number of seconds from 0 to 1000000"},
        BadCase{{"--screenshot", "a.png", "--frames", "60000001"}, "--frames needs a whole number from 0 to 60000000"},
        BadCase{{"--screenshot", "a.png", "--frames", "-1"}, "--frames needs a whole number from 0 to 60000000"},
        BadCase{{"--data-dir", ""}, "--data-dir needs a value"}, BadCase{{"--scene"}, "--scene needs a value"},
        BadCase{{"--script"}, "--script needs a value"}, BadCase{{"--log"}, "--log needs a value"},
        BadCase{{"--script", "a.scn", "--run-seconds", "1"}, "do not go together"},
        BadCase{{"--autopilot", "--matches", "0"}, "--matches needs a whole number from 1 to 10000"},
        BadCase{{"--autopilot", "--matches", "10001"}, "--matches needs a whole number from 1 to 10000"},
        BadCase{{"--autopilot", "--matches", "two"}, "--matches needs a whole number from 1 to 10000"},
        BadCase{{"--matches", "2"}, "--matches and --json go with --autopilot"},
        BadCase{{"--json"}, "--matches and --json go with --autopilot"},
        BadCase{{"--autopilot", "--json", "--run-seconds", "5"}, "play whole matches"},
        BadCase{{"--autopilot", "--matches", "2", "--script", "a.scn"}, "play whole matches"},
        BadCase{{"--trace"}, "--trace needs a value"},
        BadCase{{"--trace", "t.txt", "--windowed"}, "--trace goes with a headless or scripted run"},
        BadCase{{""}, "unknown option ''"}, BadCase{{"-headless"}, "unknown option '-headless'"},
        BadCase{{"--seed=5"}, "unknown option '--seed=5'; a value follows its flag after a space"},
        BadCase{{"--seed", "+5"}, "--seed needs a whole number"},
        BadCase{{"--seed", " 5"}, "--seed needs a whole number"},
        BadCase{{"--match-seconds", "0x10"}, "--match-seconds needs a number"},
        BadCase{{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        BadCase{{"--headless", "--run-seconds", "1", "--run-seconds", "1"}, "--run-seconds is given twice"},
        BadCase{{"--log", "a.log", "--headless", "--log", "b.log"}, "--log is given twice"},
        BadCase{{"--log", "--headless"}, "--log needs a value"},
        BadCase{{"--scene", "--run-seconds", "1"}, "--scene needs a value"},
        BadCase{{"--data-dir", "--script", "a.scn"}, "--data-dir needs a value"},
        BadCase{{"--seed", "--headless"}, "--seed needs a whole number"},
        BadCase{{"--headless", "--resolution", "640x360"}, "--resolution goes with a window or --screenshot"},
        BadCase{{"--run-seconds", "1", "--resolution", "640x360"}, "--resolution goes with a window or --screenshot"},
        BadCase{{"--script", "a.scn", "--resolution", "640x360"}, "--resolution goes with a window or --screenshot"},
        BadCase{{"--autopilot"}, "--autopilot goes with --headless or --screenshot"},
        BadCase{{"--autopilot", "--windowed"}, "--autopilot goes with --headless or --screenshot"},
        BadCase{{"--headless", "--autopilot", "--script", "a.scn"},
                "--autopilot goes with --headless or --screenshot"}));

// A folder whose name begins with two dashes can still be given by writing a path in front, as in
// "./--odd". "-0" passes the lower limit because negative zero compares equal to zero, while "-1"
// is refused.
TEST(ParseOptions, AValueMayBeginWithOneDashButNotTwo) {
  const ParsedOptions parsed =
      parse_options({"--headless", "--log", "-", "--data-dir", "./--odd", "--match-seconds", "-0"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.log, "-");
  EXPECT_EQ(parsed.options.data_dir, "./--odd");
  EXPECT_EQ(parsed.options.match_seconds, 0.0f);
}

}  // namespace
}  // namespace wy::app
