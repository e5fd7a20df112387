/*
 * Plays short matches on autopilot and checks what a series reports, as JSON lines or as text
 * tables. A helper supplies the same options to the series tests, with a fixed seed and a
 * temporary data folder, so results can be compared with known values. Other tests read the files
 * a run leaves behind: the saved settings after a series, and the traces of two identical scripted
 * runs.
 */
#include "app/match_series.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.hpp"
#include "app/scenario/runner.hpp"
#include "support/temp_folder.hpp"

namespace wy::app {
namespace {

class MatchSeries : public ::testing::Test {
 protected:
  Options autopilot(int matches, bool json) {
    Options options;
    options.headless = true;
    options.autopilot = true;
    options.matches = matches;
    options.json = json;
    // Short matches keep the tests quick, and the frame bounds below are derived from this length.
    options.match_seconds = 6.0f;
    options.seed = 41;
    options.data_dir = folder.path().string();
    return options;
  }

  // Returns the whole file as it stands, so two results can be compared byte for byte.
  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::TempFolder folder;
};

TEST_F(MatchSeries, EachMatchEndsInItsRankedResultsAsOneJsonLine) {
  std::ostringstream out;
  ASSERT_EQ(run_headless(autopilot(2, true), out), 0);
  std::istringstream lines(out.str());
  std::vector<nlohmann::json> matches;
  // Every line of output has to parse, so stray text among the results would fail the test here.
  for (std::string line; std::getline(lines, line);) matches.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(matches.size(), 2u) << out.str();
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const nlohmann::json& match = matches[i];
    // The seed rises by one with each match: 41 for the first, 42 for the second.
    EXPECT_EQ(match["seed"], 41 + i);
    // The clock runs out about a second after its length; "ok" and the results follow at once.
    EXPECT_GT(match["frames"].get<long long>(), 6 * 60);
    // Together the bounds allow 361 to 539 frames for a match of 6 s, which is 360 frames by
    // itself.
    EXPECT_LT(match["frames"].get<long long>(), 9 * 60);
    EXPECT_DOUBLE_EQ(match["seconds"].get<double>(), match["frames"].get<double>() / 60.0);
    ASSERT_EQ(match["rows"].size(), 5u);
    int players = 0;
    for (std::size_t row = 0; row < 5; ++row) {
      const nlohmann::json& r = match["rows"][row];
      // A true flag adds 1, so the sum after the loop shows that exactly one of the five rows is
      // the player's.
      players += r["player"].get<bool>();
      if (!r["player"].get<bool>()) {
        EXPECT_FALSE(r["name"].get<std::string>().empty()) << row;
      }
      if (row > 0) {
        // Rows run from the highest score down, and equal scores may stand next to each other.
        EXPECT_GE(match["rows"][row - 1]["score"].get<int>(), r["score"].get<int>());
      }
    }
    EXPECT_EQ(players, 1);
  }
}

// Each match is entered from the main menu and left back to it by the results' button.
TEST_F(MatchSeries, EveryMatchGoesFromTheMainMenuAndBackToIt) {
  std::ostringstream out;
  ASSERT_EQ(run_headless(autopilot(2, true), out), 0) << out.str();
  // The settings are read from disk after the run, so this checks what was really saved.
  const nlohmann::json saved = nlohmann::json::parse(read(folder.path() / "settings.json"));
  EXPECT_EQ(saved["strings"]["Playername"], "Player") << "the menu's name field stored it";
  EXPECT_EQ(saved["ints"]["notsave"], 2) << "the last results led back to the menu by \"Mainmenu\"";
}

TEST_F(MatchSeries, TablesAndASummaryLineAsText) {
  std::ostringstream out;
  ASSERT_EQ(run_headless(autopilot(1, false), out), 0);
  const std::string text = out.str();
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text.
  EXPECT_EQ(text.rfind("match 1 (seed 41): ", 0), 0u) << text;
  // The five ranks are looked for one by one, then the mark that ends the player's row.
  for (const char* rank : {"\n  1. ", "\n  2. ", "\n  3. ", "\n  4. ", "\n  5. ", "  you\n"})
    EXPECT_NE(text.find(rank), std::string::npos) << rank << "\n" << text;
  EXPECT_NE(text.find("\n1 match: the player ranked first in "), std::string::npos) << text;
}

TEST_F(MatchSeries, ASeriesWhoseSavesFailedSaysSoAtTheEnd) {
  Options options = autopilot(1, false);
  // Replaces the helper's folder with the path of a plain file, so that saving must fail.
  options.data_dir = folder.write("data", "a file, not a folder");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  ASSERT_EQ(run_headless(options, out), 0);
  // The text is dropped, but the capture still has to be ended.
  testing::internal::GetCapturedStderr();
  const std::string text = out.str();
  EXPECT_NE(text.find(" match: the player ranked first in "), std::string::npos) << text;
  // The notice has to be the very last line, after the summary.
  EXPECT_TRUE(text.ends_with("\nstored settings not saved: cannot make the folder: Not a directory\n")) << text;
}

TEST_F(MatchSeries, TheSameSeedAndScriptGiveTheSameTraceByteForByte) {
  const std::filesystem::path script = folder.path() / "play.scn";
  // The unnamed stream closes at the end of this statement, so the script is fully on disk before
  // the first run opens it.
  std::ofstream(script) << "seed 7\nload Demo\nclick startok\nautopilot on\nseconds 20\n";
  std::vector<std::string> traces;
  for (const char* name : {"a.trace", "b.trace"}) {
    Options options;
    options.script = script.string();
    options.trace = (folder.path() / name).string();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_scenario(options, out, err), 0) << err.str();
    traces.push_back(read(folder.path() / name));
  }
  EXPECT_EQ(traces[0], traces[1]);
  std::istringstream lines(traces[0]);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // Twenty seconds are 1200 frames, and one line for every 60 frames gives 20.
  ASSERT_EQ(all.size(), 20u);  // frames 0, 60, … 1140
  EXPECT_EQ(all[1].rfind("60 ", 0), 0u) << all[1];
  EXPECT_NE(all.back(), all.front());  // the truck moved and scored
}

}  // namespace
}  // namespace wy::app
