// How a save reaches the disk: the order of its steps, what a failed step leaves behind, and
// two games on one folder.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/storage/folder_contents.hpp"
#include "platform/storage/stored_settings.hpp"
#include "platform/storage/watched_files.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBothFiles = {StoredSettings::kFileName, StoredSettings::kBackupName};

class StoredSettingsDisk : public ::testing::Test {
 protected:
  fs::path file() const { return folder.path() / StoredSettings::kFileName; }
  static void save(StoredSettings& settings) {
    settings.end_of_frame();
    settings.flush();
    settings.end_of_frame();  // the writer's report is logged on the main thread
  }

  test::TempFolder folder;
  LineRecord log;
  test::WatchedFiles files;
};

TEST_F(StoredSettingsDisk, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
  StoredSettings settings(folder.path(), &log, files);
  files.steps.clear();
  settings.set_int("Highscore", 5000);
  save(settings);
  // Then the same for the backup copy, once the file is in place.
  EXPECT_EQ(files.steps,
            (std::vector<std::string>{"create temp", "write temp", "sync temp", "close temp",
                                      "rename temp settings.json", "sync folder", "create temp", "write temp",
                                      "sync temp", "close temp", "rename temp settings.json.bak", "sync folder"}));
  EXPECT_EQ(log.total_written(), 0u);
  EXPECT_EQ(settings.save_problem(), "");
  EXPECT_EQ(test::names_in(folder.path()), kBothFiles);
}

TEST_F(StoredSettingsDisk, AFailedStepKeepsTheOldFileAndSaysWhichStepFailed) {
  struct Case {
    const char* step;
    int passes;  // the times the step works before it fails: 1 fails it for the backup copy only
    int error;
    const char* reported;
  };
  const Case cases[] = {
      {"create temp", 0, EROFS, "cannot create the temporary file: Read-only file system"},
      {"write temp", 0, ENOSPC, "cannot write the temporary file: No space left on device"},
      {"sync temp", 0, EIO, "cannot sync the temporary file: Input/output error"},
      {"close temp", 0, EDQUOT, "cannot close the temporary file: Disk quota exceeded"},
      {"rename temp settings.json", 0, EACCES, "cannot replace the settings file: Permission denied"},
      {"write temp", 1, ENOSPC, "the backup copy: cannot write the temporary file: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " after " + std::to_string(c.passes));
    const test::TempFolder here;
    LineRecord lines;
    test::WatchedFiles watched;
    StoredSettings settings(here.path(), &lines, watched);
    settings.set_int("Highscore", 5000);
    save(settings);
    const std::string before = test::file_text(here.path() / StoredSettings::kFileName);

    watched.failing = c.step;
    watched.passes = c.passes;
    watched.error = c.error;
    settings.set_int("Highscore", 0);
    save(settings);
    // The backup copy keeps the last save it saw whole; the file keeps the old save or has the new.
    EXPECT_EQ(test::file_text(here.path() / StoredSettings::kBackupName), before);
    if (c.passes == 0) {
      EXPECT_EQ(test::file_text(here.path() / StoredSettings::kFileName), before);
    }
    EXPECT_EQ(test::names_in(here.path()), kBothFiles);  // no temp left
    ASSERT_EQ(lines.total_written(), 1u);
    EXPECT_EQ(lines.tail(1).front(), "Stored settings cannot be saved in " + here.path().string() + " (" + c.reported +
                                         "); going on in memory");
    EXPECT_EQ(settings.save_problem(), c.reported);

    // The disk mends: the next change saves everything held, and the trouble is over.
    watched.failing.clear();
    settings.set_int("lock1", 1);
    save(settings);
    EXPECT_EQ(settings.save_problem(), "");
    const auto saved = nlohmann::json::parse(test::file_text(here.path() / StoredSettings::kFileName));
    EXPECT_EQ(saved["ints"], (nlohmann::json{{"Highscore", 0}, {"lock1", 1}}));
  }
}

// The new file is in place, but a power cut could still bring back the old one: say so.
TEST_F(StoredSettingsDisk, AFolderThatCannotBeSyncedIsReported) {
  StoredSettings settings(folder.path(), &log, files);
  files.failing = "sync folder";
  files.error = EIO;
  settings.set_int("Highscore", 5000);
  save(settings);
  EXPECT_NE(test::file_text(file()).find("5000"), std::string::npos);
  EXPECT_EQ(settings.save_problem(), "cannot sync the folder: Input/output error");
  ASSERT_EQ(log.total_written(), 1u);
  EXPECT_NE(log.tail(1).front().find("(cannot sync the folder: Input/output error)"), std::string::npos);
}

// A link planted in the folder under any name a save might pick (or under the fixed name old
// versions used) is never written through: each save makes a new file of its own.
TEST_F(StoredSettingsDisk, ASaveNeverWritesThroughALinkPlantedInTheFolder) {
  const test::TempFolder elsewhere;
  const std::string outside = elsewhere.write("precious.txt", "keep me");
  StoredSettings settings(folder.path(), &log);
  fs::create_symlink(outside, folder.path() / "settings.json.tmp");
  for (int n = 0; n < 8; ++n)
    fs::create_symlink(outside,
                       folder.path() / ("settings.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
  settings.set_int("Highscore", 5000);
  save(settings);
  EXPECT_EQ(test::file_text(outside), "keep me");
  EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
  EXPECT_NE(test::file_text(file()).find("5000"), std::string::npos);
  EXPECT_EQ(settings.save_problem(), "");
}

// Temporary files of a game killed while saving are cleared by the next game to hold the folder.
TEST_F(StoredSettingsDisk, TemporaryFilesLeftByAKilledGameAreCleared) {
  folder.write("settings.json.tmp-999999-0", "{\"ints\": {");
  folder.write("settings.json.tmp", "{}");
  folder.write("notes.txt", "mine");
  { StoredSettings settings(folder.path(), &log); }
  EXPECT_EQ(test::names_in(folder.path()), std::vector<std::string>{"notes.txt"});
}

TEST_F(StoredSettingsDisk, WhatANewerVersionWroteSurvivesASave) {
  folder.write(StoredSettings::kFileName, R"({"format": 2, "ints": {"Highscore": 10}, "strings": {},
      "colours": {"truck": [255, 128, 0], "note": "Zoë"}})");
  {
    StoredSettings settings(folder.path(), &log);
    settings.set_int("Highscore", 20);
    save(settings);
  }
  const auto saved = nlohmann::json::parse(test::file_text(file()));
  EXPECT_EQ(saved["format"], 2);
  EXPECT_EQ(saved["colours"], (nlohmann::json{{"truck", {255, 128, 0}}, {"note", "Zoë"}}));
  EXPECT_EQ(saved["ints"], (nlohmann::json{{"Highscore", 20}}));
  EXPECT_EQ(log.total_written(), 0u);
}

// Two games started on one folder: the first keeps saving; the second plays on with the values
// it found, says so at once, and writes nothing, so neither tears the other's file.
TEST_F(StoredSettingsDisk, ASecondGameOnTheFolderPlaysOnACopyAndWritesNothing) {
  StoredSettings first(folder.path(), &log);
  first.set_int("Highscore", 5000);
  first.set_string("Playername", "Ann");
  save(first);

  LineRecord second_log;
  StoredSettings second(folder.path(), &second_log);
  EXPECT_EQ(second.get_int("Highscore"), 5000);
  EXPECT_EQ(second.get_string("Playername"), "Ann");
  ASSERT_EQ(second_log.total_written(), 1u);
  EXPECT_EQ(second_log.tail(1).front(), "Stored settings in " + folder.path().string() +
                                            " are in use by another game: this game plays on a copy in memory "
                                            "and saves nothing");
  EXPECT_EQ(second.save_problem(), "");  // nothing changed yet, nothing lost

  second.set_int("Highscore", 1);
  save(second);
  EXPECT_EQ(second.get_int("Highscore"), 1);
  EXPECT_EQ(second.save_problem(), "another game holds the folder " + folder.path().string());
  first.set_int("lock1", 1);
  save(first);
  const auto saved = nlohmann::json::parse(test::file_text(file()));
  EXPECT_EQ(saved["ints"], (nlohmann::json{{"Highscore", 5000}, {"lock1", 1}}));
  EXPECT_EQ(second_log.total_written(), 1u);
  EXPECT_EQ(log.total_written(), 0u);
}

TEST_F(StoredSettingsDisk, TheFolderIsFreeAgainWhenTheFirstGameEnds) {
  { StoredSettings first(folder.path(), &log); }
  StoredSettings next(folder.path(), &log);
  next.set_int("Highscore", 7);
  save(next);
  EXPECT_EQ(log.total_written(), 0u);
  EXPECT_NE(test::file_text(file()).find("7"), std::string::npos);
}

// A damaged file held by another game is left for that game to repair.
TEST_F(StoredSettingsDisk, ASecondGameNeverMovesOrRepairsTheFile) {
  const StoredSettings first(folder.path(), &log);
  const std::string text = R"({"ints": {"Highscore": "lots", "lock1": 1}})";
  folder.write(StoredSettings::kFileName, text);
  LineRecord second_log;
  const StoredSettings second(folder.path(), &second_log);
  EXPECT_EQ(second.get_int("lock1"), 1);
  EXPECT_EQ(test::file_text(file()), text);
  EXPECT_EQ(test::names_in(folder.path()), std::vector<std::string>{StoredSettings::kFileName});
  ASSERT_EQ(second_log.total_written(), 2u);
  EXPECT_NE(second_log.tail(1).front().find("left out: 'Highscore' in ints: not a number; the file stays as it is"),
            std::string::npos)
      << second_log.tail(1).front();
}

}  // namespace
}  // namespace wy
