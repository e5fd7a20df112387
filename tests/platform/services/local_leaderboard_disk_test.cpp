// How a report reaches the disk: the order of its steps, and what a failed step leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/local_games_fixture.hpp"
#include "platform/storage/watched_files.hpp"

namespace wy::test {
namespace {

namespace fs = std::filesystem;

// The service's file steps go through watched_, which records their names in order and can make
// one of them fail: failing names the step, passes says how often it works first, and error is the
// errno it fails with.
class LeaderboardDisk : public LocalGamesServiceTest {
 protected:
  LeaderboardDisk() { files_ = &watched_; }

  WatchedFiles watched_;
};

TEST_F(LeaderboardDisk, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfterItThenTheBackupCopy) {
  auto games = service();
  // The board is loaded first and the steps cleared, so only the report's own steps are compared.
  games->board();
  watched_.steps.clear();
  EXPECT_EQ(report(*games, "Ann", 300), true);
  // Syncing before the rename means a power cut can't leave the real name on half-written data,
  // and syncing the folder makes the rename itself last. The copy starts only after that, so one
  // whole file exists at every moment.
  EXPECT_EQ(watched_.steps,
            (std::vector<std::string>{"create temp", "write temp", "sync temp", "close temp",
                                      "rename temp leaderboard.json", "sync folder", "create temp", "write temp",
                                      "sync temp", "close temp", "rename temp leaderboard.json.bak", "sync folder"}));
  EXPECT_EQ(names_in(folder_->path()), (std::vector<std::string>{"leaderboard.json", "leaderboard.json.bak"}));
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(LeaderboardDisk, AFailedStepKeepsTheLastGoodFilesAndSaysWhichStepFailed) {
  struct Case {
    const char* step;
    int passes;  // the times the step works before it fails: 1 fails it for the backup copy only
    int error;
    bool file_replaced;
    const char* reported;
  };
  // With no passes the first use of the step fails, while the main file is being saved. A folder
  // sync fails after the rename, so the file is already replaced. In the last case the first write
  // passes and the copy's write fails.
  const Case cases[] = {
      {"create temp", 0, EROFS, false, "cannot create the temporary file: Read-only file system"},
      {"write temp", 0, ENOSPC, false, "cannot write the temporary file: No space left on device"},
      {"sync temp", 0, EIO, false, "cannot sync the temporary file: Input/output error"},
      {"close temp", 0, EDQUOT, false, "cannot close the temporary file: Disk quota exceeded"},
      {"rename temp leaderboard.json", 0, EACCES, false, "cannot replace the leaderboard file: Permission denied"},
      {"sync folder", 0, EIO, true, "cannot sync the folder: Input/output error"},
      {"write temp", 1, ENOSPC, true, "the backup copy: cannot write the temporary file: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " after " + std::to_string(c.passes));
    fresh_folder();
    auto games = service();
    // This save must succeed before a failure is set, so that both files hold a good board to fall
    // back on.
    ASSERT_EQ(report(*games, "Ann", 300), true);
    const std::string before = file_text();

    watched_.failing = c.step;
    watched_.passes = c.passes;
    watched_.error = c.error;
    engine_.log().clear();
    EXPECT_EQ(report(*games, "Bo", 500), false);
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines().front(), "Leaderboard " + file().string() + " cannot be saved (" + c.reported + ")");
    EXPECT_EQ(test::file_text(backup()), before) << "the copy keeps the last save it saw whole";
    // A replaced file already holds Bo's report, so it is not compared with the old text.
    if (!c.file_replaced) {
      EXPECT_EQ(file_text(), before);
    }
    // No temporary file may stay behind, whichever step failed.
    EXPECT_EQ(names_in(folder_->path()), (std::vector<std::string>{"leaderboard.json", "leaderboard.json.bak"}));
    EXPECT_EQ(games->board().entries().size(), 2u) << "the board in memory keeps the report";

    // A restart in between finds the last good board, clean.
    engine_.log().clear();
    // One entry if the file was not replaced, two if it was.
    EXPECT_GE(service()->board().entries().size(), 1u);
    EXPECT_TRUE(log_lines().empty()) << log_lines().front();

    // The disk mends: the next report saves everything held.
    watched_.failing.clear();
    // Cy's report also brings Bo's 500 to the disk, because a save writes the whole board and not
    // just the new entry.
    EXPECT_EQ(report(*games, "Cy", 100), true);
    EXPECT_EQ(names_and_scores(service()->board()), (NamesAndScores{{"Bo", 500}, {"Ann", 300}, {"Cy", 100}}));
    EXPECT_EQ(file_text(), test::file_text(backup()));
  }
}

// A link planted under any name a save might pick is never written through.
TEST_F(LeaderboardDisk, ASaveNeverWritesThroughALinkPlantedInTheFolder) {
  const TempFolder elsewhere;
  const std::string outside = elsewhere.write("precious.txt", "keep me");
  auto games = service();
  // Loading clears temporary files that carry this process's id, so links planted before it would
  // be gone by the time of the save.
  games->board();
  for (int n = 0; n < 8; ++n)
    fs::create_symlink(
        outside, folder_->path() / ("leaderboard.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
  EXPECT_EQ(report(*games, "Ann", 300), true);
  EXPECT_EQ(test::file_text(outside), "keep me");
  // symlink_status doesn't follow links, so this shows that the board's file is itself a regular
  // file and not a planted link renamed into place.
  EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
  EXPECT_EQ(names_and_scores(service()->board()), (NamesAndScores{{"Ann", 300}}));
}

}  // namespace
}  // namespace wy::test
