#include "app/headless_run.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_folder.hpp"

namespace wy::app {
namespace {

class HeadlessRun : public ::testing::Test {
 protected:
  std::string run(Options options) {
    options.headless = true;
    options.data_dir = folder.path().string();
    std::ostringstream out;
    EXPECT_EQ(run_headless(options, out), 0);
    return out.str();
  }

  test::TempFolder folder;
};

TEST_F(HeadlessRun, SummaryCountsTheFramesAndGameTimePlayed) {
  Options options;
  options.run_seconds = 2.0;
  const std::string out = run(options);
  EXPECT_NE(out.find("scene Demo: 120 frames, 2.00 s of game time in "), std::string::npos) << out;
  EXPECT_NE(out.find("score 0; rivals 0 0 0 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("clock 7:48\n"), std::string::npos) << out;
}

TEST_F(HeadlessRun, WithoutRunSecondsPlaysTheMatchAndALittleMore) {
  Options options;
  options.match_seconds = 2.0f;
  const std::string out = run(options);
  EXPECT_NE(out.find("scene Demo: 420 frames, 7.00 s of game time"), std::string::npos) << out;
  EXPECT_NE(out.find("clock 0:00, match over\n"), std::string::npos) << out;
  // The engine hum's start and the match-end audio pause.
  EXPECT_NE(out.find(" 2 events\n"), std::string::npos) << out;
}

TEST_F(HeadlessRun, SummaryCountsWhatHappenedAfterTheScores) {
  Options options;
  options.run_seconds = 1.0;
  const std::string out = run(options);
  const std::size_t scores = out.find("score 0; rivals 0 0 0 0\n");
  ASSERT_NE(scores, std::string::npos) << out;
  EXPECT_EQ(out.find("buildings broken "), scores + std::string("score 0; rivals 0 0 0 0\n").size()) << out;
  EXPECT_NE(out.find("rivals wrecked by the player: 0 "), std::string::npos) << out;
  EXPECT_NE(out.find("growth stages reached: none\n"), std::string::npos) << out;
}

TEST_F(HeadlessRun, UnknownSceneFailsWithStatusTwo) {
  Options options;
  options.scene = "Nowhere";
  options.data_dir = folder.path().string();
  std::ostringstream out;
  EXPECT_EQ(run_headless(options, out), 2);
}

}  // namespace
}  // namespace wy::app
