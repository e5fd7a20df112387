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
#include "platform/storage/folder_contents.hpp"
#include "platform/storage/stored_settings.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

namespace fs = std::filesystem;

// What the saving child stores on its frame n: every key follows from n, so a file mixing
// two saves shows.
std::string name_for(int n) { return std::string(2000 + n % 5000, static_cast<char>('a' + n % 26)); }

// Runs in the forked child and never returns, so the child cannot fall back into the test's own
// code. Nothing here calls flush, so frames go on while earlier saves may still be under way, and
// the loop ends only when the parent kills the process.
[[noreturn]] void save_forever(const fs::path& folder) {
  StoredSettings settings(folder, nullptr);
  for (int n = 1;; ++n) {
    settings.set_int("frame", n);
    // The length and the letter both change with n: 2001 times 'b' for frame 1, 2002 times 'c' for
    // frame 2. A file holding the start of one name and the tail of another cannot match name_for
    // for one n.
    settings.set_string("Playername", name_for(n));
    settings.set_int("check", -n);
    settings.end_of_frame();
  }
}

// Each child is killed a while after its first save, in the midst of later ones.
TEST(StoredSettingsKill, AKilledSaveLeavesTheOldOrTheNewFileNeverATornOne) {
  // The delays spread the kill over different moments of later saves. One fixed delay might hit
  // the same harmless moment in each run.
  for (const int delay_ms : {0, 1, 2, 3, 5, 8, 13, 20, 30, 45, 70, 90}) {
    SCOPED_TRACE("killed " + std::to_string(delay_ms) + " ms after its first save");
    const test::TempFolder folder;
    const fs::path file = folder.path() / StoredSettings::kFileName;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The store is built in the child, after the fork, because fork copies only the calling thread
    // and a store made before it would lack any thread of its own. The parent alone goes on to the
    // lines below.
    if (child == 0) save_forever(folder.path());
    // A child that never saves ends this wait after 20 seconds. It is still killed and reaped, and
    // the check that the file exists then fails instead of the test hanging.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting for the child does more than collect its status: once it returns, the process is
    // gone and can no longer touch the folder that is checked below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that had exited by itself or crashed on another signal would not have been
    // interrupted by this kill, so the rest of the pass would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(fs::exists(file));
    // The raw text is checked before a store opens the folder, because loading moves a damaged
    // file aside and would take the evidence away.
    EXPECT_TRUE(nlohmann::json::accept(test::file_text(file)));
    LineRecord log;
    StoredSettings loaded(folder.path(), &log);
    // A sound file loads without a log line. If one was written, the newest is shown with the
    // failure, and the empty check keeps back() from being called on no lines.
    EXPECT_EQ(log.total_written(), 0u) << (log.recent().empty() ? "" : log.recent().back());
    EXPECT_TRUE(test::files_starting_with(folder.path(), "settings.corrupt-").empty());
    const int n = loaded.get_int("frame");
    // An absent int reads as 0, and 0 equals -0, so without this check a file that lost both
    // numbers would pass the comparison below.
    EXPECT_GT(n, 0);
    EXPECT_EQ(loaded.get_int("check"), -n);
    EXPECT_EQ(loaded.get_string("Playername"), name_for(n));
    EXPECT_EQ(loaded.values().size(), 3u);
    // A temporary file left by the kill does not stop the next save.
    loaded.set_int("frame", n + 1);
    // The change is handed over at the end of the frame and flush waits for it to be written.
    // Without both calls the store opened next could still read n.
    loaded.end_of_frame();
    loaded.flush();
    EXPECT_EQ(StoredSettings(folder.path(), &log).get_int("frame"), n + 1);
  }
}

TEST(StoredSettingsDamage, AFileThatHoldsNoSettingsIsMovedAsideAndDefaultsLoad) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The texts fail in different ways: broken syntax, no content, an object cut off before its
  // braces close, valid JSON of the wrong kind, and a stray byte after a complete object.
  const Case cases[] = {
      {"not JSON", "garbage{"},
      {"empty", ""},
      {"cut short", R"({"ints": {"Highscore": 15)"},
      {"not an object", "[1, 2, 3]"},
      {"bytes that are not UTF-8 outside any string", "{\"ints\": {}}\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    const fs::path file = folder.path() / StoredSettings::kFileName;
    folder.write(StoredSettings::kFileName, c.text);
    LineRecord log;
    {
      StoredSettings settings(folder.path(), &log);
      EXPECT_TRUE(settings.values().empty());
      // The text that was cut short does contain "Highscore": 15, yet 0 is expected: nothing is
      // salvaged from a file that does not parse as a whole.
      EXPECT_EQ(settings.get_int("Highscore"), 0);
      // This has to stop the test on failure, since the next line takes the front of the log's
      // tail and needs one line to be there.
      ASSERT_EQ(log.total_written(), 1u);
      const std::string line = log.tail(1).front();
      EXPECT_NE(line.find(file.string() + " could not be read"), std::string::npos) << line;
      EXPECT_NE(line.find("starting from defaults"), std::string::npos) << line;
      const auto aside = test::files_starting_with(folder.path(), "settings.corrupt-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(aside.front().extension(), ".json");
      EXPECT_EQ(test::file_text(aside.front()), c.text);  // kept as it was, for a look later
      // The log line must name the very file the damaged text was moved to, so that a reader of
      // the log can find it.
      EXPECT_NE(line.find(aside.front().string()), std::string::npos) << line;
      EXPECT_FALSE(fs::exists(file));

      // The game goes on and saves a sound file in its place.
      settings.set_int("Highscore", 10);
      settings.end_of_frame();
      settings.flush();
    }
    EXPECT_EQ(StoredSettings(folder.path(), &log).get_int("Highscore"), 10);
    // The count still stands at the one line from the first load: neither the new save nor the
    // second load had anything to report.
    EXPECT_EQ(log.total_written(), 1u);
  }
}

// Each case is a file the game wrote, with one value damaged (by hand, by a disk, by another
// version); every other value must survive, and the original stays beside the file.
TEST(StoredSettingsDamage, OneBadValueCostsOnlyItsOwnKey) {
  struct Case {
    const char* what;
    std::string bad_ints;     // entries added to the ints section
    std::string bad_strings;  // entries added to the strings section
    std::string reported;     // what the log line says was left out
  };
  // 2147483648 and -2147483649 lie one step outside the 32-bit range. 18446744073709551615 is 2^64
  // - 1, which a careless cast would turn into -1. 36893488147419103232 is 2^65, too large for the
  // JSON library's integers, so it is parsed as a floating-point number and reported as not whole.
  const Case cases[] = {
      {"an int that is text", R"("Highscore": "lots",)", "", "'Highscore' in ints: not a number"},
      {"an int with a fraction", R"("Highscore": 1.5,)", "", "'Highscore' in ints: not a whole number"},
      {"an int just beyond 32 bits", R"("Highscore": 2147483648,)", "", "'Highscore' in ints: beyond the 32-bit range"},
      {"a negative int beyond 32 bits", R"("Highscore": -2147483649,)", "",
       "'Highscore' in ints: beyond the 32-bit range"},
      {"the largest 64-bit unsigned int, not -1", R"("Highscore": 18446744073709551615,)", "",
       "'Highscore' in ints: beyond the 32-bit range"},
      {"an int beyond 64 bits", R"("Highscore": 36893488147419103232,)", "", "'Highscore' in ints: not a whole number"},
      {"a string that is a number", "", R"("name1": 5,)", "'name1' in strings: not a string"},
      {"a string that is not UTF-8", "", "\"name1\": \"Zo\xeb\",", "'name1' in strings: not UTF-8 text"},
      {"a name that is not UTF-8", "\"Zo\xeb\": 3,", "", "'Zo\\xeb' in ints: its name is not UTF-8"},
      {"a key in both sections", R"("name1": 7,)", R"("name1": "Rex",)", "'name1': in both ints and strings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    const fs::path file = folder.path() / StoredSettings::kFileName;
    // The added entries stand before the good ones and bring their own trailing comma, so an empty
    // string leaves valid JSON. With the fraction case the ints section begins {"Highscore":
    // 1.5,"lock1": 1, and so on.
    const std::string text = "{\"ints\": {" + c.bad_ints + R"("lock1": 1, "Totallscore": -20}, "strings": {)" +
                             c.bad_strings + R"("Playername": "Zoë"}})";
    folder.write(StoredSettings::kFileName, text);
    LineRecord log;
    // Used on the damaged load and again on the restart. The count of three shows that the bad key
    // is gone altogether; for a key found in both sections, neither of its two values is kept.
    const auto check_kept = [&](const StoredSettings& settings) {
      EXPECT_EQ(settings.get_int("lock1"), 1);
      EXPECT_EQ(settings.get_int("Totallscore"), -20);
      EXPECT_EQ(settings.get_string("Playername"), "Zoë");
      EXPECT_EQ(settings.values().size(), 3u);
    };
    {
      const StoredSettings settings(folder.path(), &log);
      check_kept(settings);
      ASSERT_EQ(log.total_written(), 1u);
      const std::string line = log.tail(1).front();
      // The match runs from "left out: " to the closing "; ", so the reported text must follow
      // directly, with no other entry in front of it.
      EXPECT_NE(line.find(file.string() + " held bad values, left out: " + c.reported + "; "), std::string::npos)
          << line;
      const auto aside = test::files_starting_with(folder.path(), "settings.corrupt-");
      ASSERT_EQ(aside.size(), 1u);
      // The copy must hold the original bytes, bad value included, and not the repaired settings.
      EXPECT_EQ(test::file_text(aside.front()), text);
      EXPECT_NE(line.find("the damaged file is kept as " + aside.front().string()), std::string::npos) << line;
    }
    // The good values were saved at once: the next start finds a sound file, without a frame run.
    const StoredSettings again(folder.path(), &log);
    check_kept(again);
    // A second line here would mean that the repaired file still held something the loader objects
    // to.
    EXPECT_EQ(log.total_written(), 1u);
  }
}

TEST(StoredSettingsDamage, ASectionThatIsNoObjectCostsOnlyItsOwnKeys) {
  const test::TempFolder folder;
  // The ints section is an array, so it has no keys to report one by one and is dropped as a
  // whole, while the strings section beside it still loads.
  folder.write(StoredSettings::kFileName, R"({"ints": [15000, 1], "strings": {"Playername": "Ann"}})");
  LineRecord log;
  const StoredSettings settings(folder.path(), &log);
  EXPECT_EQ(settings.get_string("Playername"), "Ann");
  EXPECT_EQ(settings.values().size(), 1u);
  ASSERT_EQ(log.total_written(), 1u);
  EXPECT_NE(log.tail(1).front().find("left out: the whole 'ints' section: not an object"), std::string::npos)
      << log.tail(1).front();
}

// What is no file of settings at all is refused before it is read: nothing hangs, nothing
// fills memory.
TEST(StoredSettingsDamage, OnlyARegularFileOfSaneSizeIsRead) {
  struct Case {
    const char* what;
    // Puts something at the settings file's path before the store opens the folder.
    std::function<void(const fs::path& file)> make;
    std::string reported;
  };
  // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never reaches an end, so
  // the loader has to look at the kind of file before it reads. The size limit of 4194304 bytes is
  // 4 MiB.
  const Case cases[] = {
      {"a FIFO no game writes to", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
       "it is a FIFO, not a regular file"},
      {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "it is a character device, not a regular file"},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "it is a folder, not a regular file"},
      {"100 MB",
       [](const fs::path& file) {
         // The unnamed stream closes at the end of this statement, so the byte is in the file
         // before resize_file extends it with zeros to 100,000,000 bytes.
         std::ofstream(file) << "[";
         fs::resize_file(file, 100'000'000);
       },
       "it holds 100000000 bytes, more than the 4194304 a settings file may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    const fs::path file = folder.path() / StoredSettings::kFileName;
    c.make(file);
    LineRecord log;
    const StoredSettings settings(folder.path(), &log);
    EXPECT_TRUE(settings.values().empty());
    ASSERT_EQ(log.total_written(), 1u);
    const std::string line = log.tail(1).front();
    EXPECT_NE(line.find(file.string() + " could not be read (" + c.reported + "); moved aside to "), std::string::npos)
        << line;
    // symlink_status looks at the entry itself. A plain exists would follow the link to the device
    // and so answer for its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    EXPECT_EQ(test::files_starting_with(folder.path(), "settings.corrupt-").size(), 1u);
  }
}

TEST(StoredSettingsDamage, EachDamagedFileIsKeptEvenWithinOneSecond) {
  const test::TempFolder folder;
  LineRecord log;
  for (const char* text : {"first{", "second{", "third{"}) {
    folder.write(StoredSettings::kFileName, text);
    // Loading happens in the constructor, so building the store is enough to move the file aside.
    // The path is then free for the next damaged text.
    StoredSettings settings(folder.path(), &log);
  }
  std::vector<std::string> kept;
  for (const fs::path& aside : test::files_starting_with(folder.path(), "settings.corrupt-"))
    kept.push_back(test::file_text(aside));
  // Sorted by content, so the check does not depend on the order in which the kept files are
  // listed.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first{", "second{", "third{"}));
}

TEST(StoredSettingsDamage, ASaveThatCannotReplaceTheFileSaysWhyAndLeavesNoTemporaryFile) {
  const test::TempFolder folder;
  LineRecord log;
  StoredSettings settings(folder.path(), &log);
  // Created after the store has loaded, so that the load finds nothing wrong and the one log line
  // expected below comes from the save. A file cannot be renamed over a folder.
  fs::create_directory(folder.path() / StoredSettings::kFileName);  // in the way of the rename
  settings.set_int("Highscore", 5);
  settings.end_of_frame();
  settings.flush();
  settings.end_of_frame();  // the writer's report is logged on the main thread
  ASSERT_EQ(log.total_written(), 1u);
  const std::string line = log.tail(1).front();
  EXPECT_NE(line.find("cannot replace the settings file: Is a directory"), std::string::npos) << line;
  EXPECT_TRUE(test::files_starting_with(folder.path(), "settings.json.tmp").empty());
  // A failed save does not cost the running game its value.
  EXPECT_EQ(settings.get_int("Highscore"), 5);
}

TEST(StoredSettingsDamage, AFolderThatCannotBeWrittenIsLoggedOnceAndValuesLiveOn) {
  struct Way {
    const char* what;
    // False where the block rests on permissions, which do not hold root back.
    bool works_as_root;
    // Makes folder/<name> unwritable and returns it; undo makes it writable again.
    std::function<fs::path(const fs::path&)> block;
    // Takes the same base folder that block was given, not the path that block returned.
    std::function<void(const fs::path&)> undo;
  };
  const Way ways[] = {
      {"its parent is a regular file", true,
       [](const fs::path& base) {
         // A path that runs through a regular file cannot be created by anyone, root included, so
         // this way works for whichever user runs the test.
         std::ofstream(base / "blocker") << "not a folder";
         return base / "blocker" / "wreckyard";
       },
       [](const fs::path& base) { fs::remove(base / "blocker"); }},
      // Root writes through permissions, so this way is tried only for other users.
      {"it is read-only", false,
       [](const fs::path& base) {
         // The folder is made first and loses its write permission afterwards; mode 0500 still
         // lets the owner list and enter it.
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
      // Both values change in each of the five frames, so each frame has something to save and
      // fails at it. The single log line below shows that repeated failures are not repeated in
      // the log.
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
    // Only lock1 changes here, yet the reopened store must also hold the 500 and "Ann5" of the
    // failed frames: a save writes the whole set of values, not just the latest change.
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
