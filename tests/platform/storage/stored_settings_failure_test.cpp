// The stored settings when things go wrong: a game killed while saving, a damaged file, a
// folder that cannot be written.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"
#include "platform/storage/stored_settings.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> files_starting_with(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

// What the saving child stores on its frame n: every key follows from n, so a file mixing
// two saves shows.
std::string name_for(int n) { return std::string(2000 + n % 5000, static_cast<char>('a' + n % 26)); }

[[noreturn]] void save_forever(const fs::path& folder) {
  StoredSettings settings(folder, nullptr);
  for (int n = 1;; ++n) {
    settings.set_int("frame", n);
    settings.set_string("Playername", name_for(n));
    settings.set_int("check", -n);
    settings.end_of_frame();
  }
}

// Each child is killed a while after its first save, in the midst of later ones.
TEST(StoredSettingsKill, AKilledSaveLeavesTheOldOrTheNewFileNeverATornOne) {
  for (const int delay_ms : {0, 1, 2, 3, 5, 8, 13, 20, 30, 45, 70, 90}) {
    SCOPED_TRACE("killed " + std::to_string(delay_ms) + " ms after its first save");
    const test::TempFolder folder;
    const fs::path file = folder.path() / StoredSettings::kFileName;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(folder.path());
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(nlohmann::json::accept(read_file(file)));
    LineRecord log;
    StoredSettings loaded(folder.path(), &log);
    EXPECT_EQ(log.total_written(), 0u) << (log.recent().empty() ? "" : log.recent().back());
    EXPECT_TRUE(files_starting_with(folder.path(), "settings.corrupt-").empty());
    const int n = loaded.get_int("frame");
    EXPECT_GT(n, 0);
    EXPECT_EQ(loaded.get_int("check"), -n);
    EXPECT_EQ(loaded.get_string("Playername"), name_for(n));
    EXPECT_EQ(loaded.values().size(), 3u);
    // A temporary file left by the kill does not stop the next save.
    loaded.set_int("frame", n + 1);
    loaded.end_of_frame();
    loaded.flush();
    EXPECT_EQ(StoredSettings(folder.path(), &log).get_int("frame"), n + 1);
  }
}

TEST(StoredSettingsDamage, AnUnreadableFileIsMovedAsideAndDefaultsLoad) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "garbage{"},
      {"empty", ""},
      {"cut short", R"({"ints": {"Highscore": 15)"},
      {"not an object", "[1, 2, 3]"},
      {"an int that is text", R"({"ints": {"Highscore": "lots"}})"},
      {"an int with a fraction", R"({"ints": {"Highscore": 1.5}})"},
      {"an int out of range", R"({"ints": {"Highscore": 4294967296}})"},
      {"a string that is a number", R"({"strings": {"Playername": 5}})"},
      {"an int section that is a list", R"({"ints": [15000, 1]})"},
      {"a string section that is text", R"({"strings": "Ann"})"},
      {"bytes that are not UTF-8", "{\"strings\": {\"Playername\": \"\xff\xfe\"}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    const fs::path file = folder.path() / StoredSettings::kFileName;
    folder.write(StoredSettings::kFileName, c.text);
    LineRecord log;
    StoredSettings settings(folder.path(), &log);

    EXPECT_TRUE(settings.values().empty());
    EXPECT_EQ(settings.get_int("Highscore"), 0);
    EXPECT_EQ(settings.get_string("Playername"), "");
    ASSERT_EQ(log.total_written(), 1u);
    const std::string line = log.tail(1).front();
    EXPECT_NE(line.find(file.string() + " could not be read"), std::string::npos) << line;
    EXPECT_NE(line.find("starting from defaults"), std::string::npos) << line;
    const auto aside = files_starting_with(folder.path(), "settings.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside.front().extension(), ".json");
    EXPECT_EQ(read_file(aside.front()), c.text);  // kept as it was, for a look later
    EXPECT_NE(line.find(aside.front().string()), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(file));

    // The game goes on and saves a sound file in its place.
    settings.set_int("Highscore", 10);
    settings.end_of_frame();
    settings.flush();
    EXPECT_EQ(StoredSettings(folder.path(), &log).get_int("Highscore"), 10);
    EXPECT_EQ(log.total_written(), 1u);
  }
}

TEST(StoredSettingsDamage, EachDamagedFileIsKeptEvenWithinOneSecond) {
  const test::TempFolder folder;
  LineRecord log;
  for (const char* text : {"first{", "second{", "third{"}) {
    folder.write(StoredSettings::kFileName, text);
    StoredSettings settings(folder.path(), &log);
  }
  std::vector<std::string> kept;
  for (const fs::path& aside : files_starting_with(folder.path(), "settings.corrupt-"))
    kept.push_back(read_file(aside));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first{", "second{", "third{"}));
}

TEST(StoredSettingsDamage, ASaveThatCannotReplaceTheFileSaysWhyAndLeavesNoTemporaryFile) {
  const test::TempFolder folder;
  LineRecord log;
  StoredSettings settings(folder.path(), &log);
  fs::create_directory(folder.path() / StoredSettings::kFileName);  // in the way of the rename
  settings.set_int("Highscore", 5);
  settings.end_of_frame();
  settings.flush();
  settings.end_of_frame();  // the writer's report is logged on the main thread
  ASSERT_EQ(log.total_written(), 1u);
  const std::string line = log.tail(1).front();
  EXPECT_NE(line.find("cannot replace the settings file: Is a directory"), std::string::npos) << line;
  EXPECT_FALSE(fs::exists(folder.path() / (std::string(StoredSettings::kFileName) + ".tmp")));
  EXPECT_EQ(settings.get_int("Highscore"), 5);
}

TEST(StoredSettingsDamage, AFolderThatCannotBeWrittenIsLoggedOnceAndValuesLiveOn) {
  struct Way {
    const char* what;
    bool works_as_root;
    // Makes folder/<name> unwritable and returns it; undo makes it writable again.
    std::function<fs::path(const fs::path&)> block;
    std::function<void(const fs::path&)> undo;
  };
  const Way ways[] = {
      {"its parent is a regular file", true,
       [](const fs::path& base) {
         std::ofstream(base / "blocker") << "not a folder";
         return base / "blocker" / "wreckyard";
       },
       [](const fs::path& base) { fs::remove(base / "blocker"); }},
      // Root writes through permissions, so this way is tried only for other users.
      {"it is read-only", false,
       [](const fs::path& base) {
         fs::create_directory(base / "wreckyard");
         ::chmod((base / "wreckyard").c_str(), 0500);
         return base / "wreckyard";
       },
       [](const fs::path& base) { ::chmod((base / "wreckyard").c_str(), 0700); }},
  };
  for (const Way& way : ways) {
    if (!way.works_as_root && ::geteuid() == 0) continue;
    SCOPED_TRACE(way.what);
    const test::TempFolder base;
    const fs::path folder = way.block(base.path());
    LineRecord log;
    StoredSettings settings(folder, &log);
    for (int frame = 1; frame <= 5; ++frame) {
      settings.set_int("Highscore", frame * 100);
      settings.set_string("Playername", "Ann" + std::to_string(frame));
      settings.end_of_frame();
      settings.flush();
    }
    EXPECT_EQ(settings.get_int("Highscore"), 500);
    EXPECT_EQ(settings.get_string("Playername"), "Ann5");
    ASSERT_EQ(log.total_written(), 1u);
    const std::string line = log.tail(1).front();
    EXPECT_NE(line.find("Stored settings cannot be saved in " + folder.string()), std::string::npos) << line;
    EXPECT_NE(line.find("going on in memory"), std::string::npos) << line;

    // Once the folder can be written again, the next change saves everything held.
    way.undo(base.path());
    settings.set_int("lock1", 1);
    settings.end_of_frame();
    settings.flush();
    EXPECT_EQ(log.total_written(), 1u);
    const StoredSettings again(folder, &log);
    EXPECT_EQ(again.get_int("Highscore"), 500);
    EXPECT_EQ(again.get_string("Playername"), "Ann5");
    EXPECT_EQ(again.get_int("lock1"), 1);
  }
}

}  // namespace
}  // namespace wy
