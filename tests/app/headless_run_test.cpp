/*
 * Runs whole games without a window and checks the summary they print. Most tests go through a
 * helper that fills in a temporary data folder and the Demo scene, then returns the printed text
 * for searching. Two tests make saving fail, one with a file in place of the folder and one with a
 * second holder of the folder, and also capture standard error.
 */
#include "app/headless_run.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/storage/stored_settings.hpp"
#include "scenes/scene_list.hpp"
#include "support/temp_folder.hpp"

namespace wy::app {
namespace {

class HeadlessRun : public ::testing::Test {
 protected:
  std::string run(Options options) {
    options.headless = true;
    options.data_dir = folder.path().string();
    // A test that names its own scene keeps it; the data folder set above is replaced in every
    // case.
    if (!options.scene) options.scene = "Demo";
    std::ostringstream out;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is
    // recorded and its output still returned.
    EXPECT_EQ(run_headless(options, out), 0);
    return out.str();
  }

  test::TempFolder folder;
};

TEST_F(HeadlessRun, SummaryCountsTheFramesAndGameTimePlayed) {
  Options options;
  options.run_seconds = 2.0;
  const std::string out = run(options);
  // Game time advances 60 frames to the second, so 2.0 s makes 120 frames however long the run
  // really takes.
  EXPECT_NE(out.find("scene Demo: 120 frames, 2.00 s of game time in "), std::string::npos) << out;
  EXPECT_NE(out.find("score 0; rivals 0 0 0 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("clock 7:48\n"), std::string::npos) << out;
}

TEST_F(HeadlessRun, WithoutRunSecondsPlaysTheMatchAndALittleMore) {
  Options options;
  options.match_seconds = 2.0f;
  const std::string out = run(options);
  // 420 frames are 7 s: the 2 s match and 5 s beyond it.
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
  // Comparing with the end of the score line proves that the building count follows directly, with
  // no line between.
  EXPECT_EQ(out.find("buildings broken "), scores + std::string("score 0; rivals 0 0 0 0\n").size()) << out;
  EXPECT_NE(out.find("rivals wrecked by the player: 0 "), std::string::npos) << out;
  EXPECT_NE(out.find("growth stages reached: none\n"), std::string::npos) << out;
}

// Saves that fail are told on standard error as they happen and again in the summary.
TEST_F(HeadlessRun, SavesThatFailedAreToldOnStandardErrorAndInTheSummary) {
  // The path names a plain file, so no folder can be made there. The test calls run_headless
  // itself because the helper would overwrite data_dir with a usable folder.
  const std::string not_a_folder = folder.write("data", "a file, not a folder");
  Options options;
  options.headless = true;
  options.scene = "Demo";
  options.run_seconds = 0.5;
  options.data_dir = not_a_folder;
  std::ostringstream out;
  testing::internal::CaptureStderr();
  // A failed save does not fail the run: the exit status stays 0.
  EXPECT_EQ(run_headless(options, out), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("wreckyard: Stored settings cannot be saved in " + not_a_folder +
                     " (cannot make the folder: Not a directory); going on in memory\n"),
            std::string::npos)
      << err;
  EXPECT_NE(out.str().find("stored settings not saved: cannot make the folder: Not a directory\n"), std::string::npos)
      << out.str();
}

TEST_F(HeadlessRun, ARunOnAFolderAnotherGameHoldsSaysItsChangesWereNotSaved) {
  folder.write(StoredSettings::kFileName, R"({"ints": {"Myscore": 40}})");
  // The file is written first so that this object loads the 40. It must stay alive during the run,
  // since it is what holds the folder.
  const StoredSettings other_game(folder.path(), nullptr);
  Options options;
  options.run_seconds = 0.5;
  testing::internal::CaptureStderr();
  const std::string out = run(options);  // the arena deletes the last match's score
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" are in use by another game: this game plays on a copy in memory and saves nothing\n"),
            std::string::npos)
      << err;
  EXPECT_NE(out.find("stored settings not saved: another game holds the folder " + folder.path().string() + "\n"),
            std::string::npos)
      << out;
  // The run deleted the score in its own copy only, so the holder still reads 40.
  EXPECT_EQ(other_game.get_int("Myscore"), 40);
}

TEST_F(HeadlessRun, AnUnknownScenePlaysTheLaunchSceneInstead) {
  Options options;
  options.scene = "Nowhere";
  options.run_seconds = 0.5;
  const std::string out = run(options);
  // Half a second at 60 frames per second is 30 frames.
  EXPECT_NE(out.find("scene " + std::string(scenes::launch_scene()) + ": 30 frames"), std::string::npos) << out;
}

}  // namespace
}  // namespace wy::app
