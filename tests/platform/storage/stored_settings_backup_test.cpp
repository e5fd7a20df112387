// The backup copy beside settings.json: a file damaged after its save (cut short, a byte
// changed, emptied, gone) gives way to the copy, so the game keeps the last good values.
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"
#include "platform/storage/folder_contents.hpp"
#include "platform/storage/stored_settings.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

namespace fs = std::filesystem;

// One bit of the byte at the first place the text holds what.
std::string flip_bit_in(std::string text, const std::string& what) {
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text[at] = static_cast<char>(text[at] ^ 0x01);
  return text;
}

// A data folder with its log, one for each case.
struct DataFolder {
  fs::path file() const { return folder.path() / StoredSettings::kFileName; }
  fs::path backup() const { return folder.path() / StoredSettings::kBackupName; }

  // A game banks points and names its player; the save reaches both files.
  void play_and_save() {
    StoredSettings settings(folder.path(), &log);
    settings.set_int("Highscore", 15000);
    settings.set_int("Totallscore", 700);
    settings.set_string("Playername", "Zo\u00eb");
    settings.end_of_frame();
    settings.flush();
    ASSERT_EQ(settings.save_problem(), "");
  }

  static void expect_saved_values(const StoredSettings& settings) {
    EXPECT_EQ(settings.get_int("Highscore"), 15000);
    EXPECT_EQ(settings.get_int("Totallscore"), 700);
    EXPECT_EQ(settings.get_string("Playername"), "Zo\u00eb");
    EXPECT_EQ(settings.values().size(), 3u);
  }

  test::TempFolder folder;
  LineRecord log;
};

class StoredSettingsBackup : public ::testing::Test, protected DataFolder {};

TEST_F(StoredSettingsBackup, EverySaveWritesTheSameTextToTheBackupCopy) {
  play_and_save();
  EXPECT_EQ(test::file_text(backup()), test::file_text(file()));
  EXPECT_EQ(test::names_in(folder.path()),
            (std::vector<std::string>{StoredSettings::kFileName, StoredSettings::kBackupName}));
  EXPECT_EQ(log.total_written(), 0u);
}

// Each case damages settings.json after a good save, as a disk, a cut power or a hand does. A
// byte changed inside a number or a name still parses: only the checksum tells.
TEST(StoredSettingsBackupDamage, ADamagedFileGivesWayToItsBackupCopyAndIsKeptAside) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string& saved)> damage;
    const char* reported;
  };
  const Case cases[] = {
      {"cut short", [](const std::string& saved) { return saved.substr(0, saved.size() / 2); }, "could not be read ("},
      {"emptied", [](const std::string&) { return std::string(); }, "could not be read ("},
      {"a bit flipped in the bank's number (15000 reads 14000)",
       [](const std::string& saved) { return flip_bit_in(saved, "5000"); },
       "could not be read (it does not match its checksum: a byte changed after it was saved)"},
      {"a bit flipped in the bank's name (Highscore reads Iighscore)",
       [](const std::string& saved) { return flip_bit_in(saved, "Highscore"); },
       "could not be read (it does not match its checksum: a byte changed after it was saved)"},
      {"a bit flipped in the structure", [](const std::string& saved) { return flip_bit_in(saved, "{"); },
       "could not be read ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    auto [folder, log] = std::tie(data.folder, data.log);
    const auto file = [&] { return data.file(); };
    const auto backup = [&] { return data.backup(); };
    data.play_and_save();
    const std::string saved = test::file_text(file());
    const std::string damaged = c.damage(saved);
    folder.write(StoredSettings::kFileName, damaged);

    {
      const StoredSettings settings(folder.path(), &log);
      DataFolder::expect_saved_values(settings);
      ASSERT_EQ(log.total_written(), 1u);
      const std::string line = log.tail(1).front();
      EXPECT_NE(line.find("Stored settings " + file().string() + " " + c.reported), std::string::npos) << line;
      EXPECT_NE(line.find("; loaded its backup copy " + backup().string()), std::string::npos) << line;
      const auto aside = test::files_starting_with(folder.path(), "settings.corrupt-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(test::file_text(aside.front()), damaged);
      EXPECT_NE(line.find("the damaged file moved aside to " + aside.front().string()), std::string::npos) << line;
    }
    // The good values went back in place at once: the next start is clean.
    EXPECT_EQ(test::file_text(file()), saved);
    const StoredSettings again(folder.path(), &log);
    DataFolder::expect_saved_values(again);
    EXPECT_EQ(log.total_written(), 1u);
  }
}

TEST_F(StoredSettingsBackup, AFileThatIsGoneComesBackFromItsBackupCopy) {
  play_and_save();
  fs::remove(file());
  const StoredSettings settings(folder.path(), &log);
  expect_saved_values(settings);
  ASSERT_EQ(log.total_written(), 1u);
  EXPECT_EQ(log.tail(1).front(),
            "Stored settings " + file().string() + " is missing; loaded its backup copy " + backup().string());
  EXPECT_TRUE(fs::exists(file()));
}

// Without a sound copy the file is read as well as it can be, and the log says so: a changed
// byte never zeroes the bank without a word.
TEST(StoredSettingsBackupDamage, WithoutASoundBackupCopyTheDamagedFileIsReadAsWellAsItCanBe) {
  struct Case {
    const char* what;
    std::function<void(const DataFolder&)> backup_copy;
    const char* reported;
  };
  const Case cases[] = {
      {"no copy", [](const DataFolder& d) { fs::remove(d.backup()); },
       " does not match its checksum: its values are used as read; "},
      {"a damaged copy", [](const DataFolder& d) { d.folder.write(StoredSettings::kBackupName, "{\"ints\": {\"High"); },
       " does not match its checksum; its backup copy is damaged too: its values are used as read; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    auto [folder, log] = std::tie(data.folder, data.log);
    const auto file = [&] { return data.file(); };
    data.play_and_save();
    const std::string damaged = flip_bit_in(test::file_text(file()), "Highscore");
    folder.write(StoredSettings::kFileName, damaged);
    c.backup_copy(data);

    const StoredSettings settings(folder.path(), &log);
    EXPECT_EQ(settings.get_int("Iighscore"), 15000);  // the bank under the name the disk gave it
    EXPECT_EQ(settings.get_int("Totallscore"), 700);
    ASSERT_EQ(log.total_written(), 1u);
    const std::string line = log.tail(1).front();
    EXPECT_NE(line.find("Stored settings " + file().string() + c.reported), std::string::npos) << line;
    const auto aside = test::files_starting_with(folder.path(), "settings.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::file_text(aside.front()), damaged);
  }
}

TEST_F(StoredSettingsBackup, WhenBothAreUnreadableTheGameStartsFromDefaultsAndSaysSo) {
  folder.write(StoredSettings::kFileName, "{\"ints\": ");
  folder.write(StoredSettings::kBackupName, "garbage");
  const StoredSettings settings(folder.path(), &log);
  EXPECT_TRUE(settings.values().empty());
  ASSERT_EQ(log.total_written(), 1u);
  EXPECT_NE(log.tail(1).front().find("; its backup copy is damaged too); moved aside to "), std::string::npos)
      << log.tail(1).front();
}

// A version of the game from before checksums that kept the sections it did not know played on
// this folder: it wrote its new values with this version's checksum as it found it, and no
// copy. Its values are the newest there are; a byte changed on the disk is told apart by the
// order of the members (the existing cases above still load the copy).
TEST_F(StoredSettingsBackup, AFileAnOlderVersionSavedOverKeepsItsNewerValues) {
  play_and_save();
  nlohmann::json doc = nlohmann::json::parse(test::file_text(file()));
  doc["ints"]["Highscore"] = 16000;
  doc["ints"]["lock1"] = 1;
  folder.write(StoredSettings::kFileName, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
  {
    const StoredSettings settings(folder.path(), &log);
    EXPECT_EQ(settings.get_int("Highscore"), 16000);
    EXPECT_EQ(settings.get_int("lock1"), 1);
    EXPECT_EQ(settings.get_int("Totallscore"), 700);
    EXPECT_EQ(settings.get_string("Playername"), "Zo\u00eb");
    ASSERT_EQ(log.total_written(), 1u);
    EXPECT_EQ(log.tail(1).front(), "Stored settings " + file().string() +
                                       " were saved by an older version of the game, which kept the checksum of the "
                                       "save before it: its values are used and saved again");
  }
  EXPECT_TRUE(test::files_starting_with(folder.path(), "settings.corrupt-").empty());
  EXPECT_EQ(test::file_text(backup()), test::file_text(file()));
  const StoredSettings again(folder.path(), &log);
  EXPECT_EQ(again.get_int("Highscore"), 16000);
  EXPECT_EQ(log.total_written(), 1u) << "the next start is clean";
}

TEST_F(StoredSettingsBackup, AMissingFileWhoseCopyIsDamagedStartsFromDefaultsAndSaysSo) {
  folder.write(StoredSettings::kBackupName, "{\"ints\": ");
  const StoredSettings settings(folder.path(), &log);
  EXPECT_TRUE(settings.values().empty());
  ASSERT_EQ(log.total_written(), 1u);
  const std::string line = log.tail(1).front();
  EXPECT_EQ(line.find("Stored settings " + file().string() + " is missing and its backup copy " + backup().string() +
                      " could not be read ("),
            0u)
      << line;
  EXPECT_TRUE(line.ends_with("); starting from defaults")) << line;
}

// What a newer version wrote, checksum and all, loads clean and survives the next save.
TEST_F(StoredSettingsBackup, ANewerVersionsFileWithItsChecksumLoadsAndKeepsWhatItAdded) {
  const nlohmann::json extra = {{"format", 3}, {"trophies", {{"gold", 2}, {"note", "Zo\u00eb"}}}};
  folder.write(StoredSettings::kFileName,
               settings_file_text({{"Highscore", 15000}, {"vibration.strength", 3}}, extra.dump()));
  {
    StoredSettings settings(folder.path(), &log);
    EXPECT_EQ(settings.get_int("Highscore"), 15000);
    EXPECT_EQ(settings.get_int("vibration.strength"), 3);
    settings.set_int("Highscore", 16000);
    settings.end_of_frame();
    settings.flush();
  }
  EXPECT_EQ(log.total_written(), 0u);
  for (const fs::path& path : {file(), backup()}) {
    const auto saved = nlohmann::json::parse(test::file_text(path));
    EXPECT_EQ(saved["format"], 3);
    EXPECT_EQ(saved["trophies"], extra["trophies"]);
    EXPECT_EQ(saved["ints"], (nlohmann::json{{"Highscore", 16000}, {"vibration.strength", 3}}));
  }
}

}  // namespace
}  // namespace wy
