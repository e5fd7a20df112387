// The stored settings as the game sees them: values that come back after a restart, the read
// defaults, deletes, one type per key, and no save for a frame that changed nothing.
#include "platform/storage/stored_settings.hpp"

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/line_record.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

// Checks what the stored settings keep from one run of the game to the next. A test opens a store
// with reopen(), changes it, passes it to save() and opens the folder again to read what came
// back. The folder and the log belong to the fixture, so the stores of one test share them while
// another test starts with fresh ones. save() must call end_of_frame before flush, because flush
// writes only what a frame has already handed over. The last test needs none of this, as its store
// has no folder.
class StoredSettingsTest : public ::testing::Test {
 protected:
  // Another run of the game on the same folder.
  std::unique_ptr<StoredSettings> reopen() { return std::make_unique<StoredSettings>(folder.path(), &log); }
  static void save(StoredSettings& settings) {
    settings.end_of_frame();
    settings.flush();
  }

  // Lets tests see whether a save took place, by looking for the file or by taking it away.
  std::filesystem::path file() const { return folder.path() / StoredSettings::kFileName; }

  test::TempFolder folder;
  // Shared by the stores of one test, so a count of 0 at the end covers the first run and the
  // restart together.
  LineRecord log;
};

TEST_F(StoredSettingsTest, ValuesComeBackAfterARestart) {
  struct IntCase {
    const char* key;
    int value;
  };
  // The values include both ends of the int range, and a 0 that reads the same as an absent key.
  // Only the count of keys at the end of the test shows that the 0 was really stored.
  const IntCase ints[] = {{"Myscore", 0},       {"Highscore", 15000}, {"lowest", INT_MIN},
                          {"highest", INT_MAX}, {"negative", -42},    {"notsave", 5}};
  struct StringCase {
    const char* key;
    std::string value;
  };
  // The "controls" text has a zero byte inside, so its length of 11 is given: 3 + 1 + 3 + 1 + 3.
  // Without it the string would end after "nul".
  const StringCase strings[] = {
      {"empty", ""},
      {"Playername", "Player"},
      {"utf8", "Zoë 🚚 Ärger — 漢字"},
      {"quotes", R"(say "hi" 'there')"},
      {"backslashes", R"(C:\path\to\"file"\)"},
      {"newlines", "one\ntwo\r\nthree\n"},
      {"controls", std::string("tab\tnul\0end", 11)},
      {"long", std::string(10000, 'x') + "end"},
      {"key with \"odd\" characters\n", "value"},
  };
  {
    auto settings = reopen();
    for (const auto& c : ints) settings->set_int(c.key, c.value);
    for (const auto& c : strings) settings->set_string(c.key, c.value);
    save(*settings);
  }
  auto again = reopen();
  for (const auto& c : ints) EXPECT_EQ(again->get_int(c.key), c.value) << c.key;
  for (const auto& c : strings) EXPECT_EQ(again->get_string(c.key), c.value) << c.key;
  // 6 ints and 9 strings make 15. A key that was lost but whose value equals the default would
  // pass the reads above and fail here.
  EXPECT_EQ(again->values().size(), std::size(ints) + std::size(strings));
  EXPECT_EQ(log.total_written(), 0u);
}

TEST_F(StoredSettingsTest, AbsentKeysReadTheDefaults) {
  auto settings = reopen();
  EXPECT_EQ(settings->get_int("Slide1"), 0);
  EXPECT_EQ(settings->get_string("name1"), "");
  EXPECT_EQ(settings->find("Slide1"), nullptr);  // a read does not create the key
  save(*settings);
  // Reads alone leave nothing to save, so the end of the frame does not even create the file.
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(StoredSettingsTest, DeletedKeysReadTheDefaultsAfterARestart) {
  {
    auto settings = reopen();
    settings->set_int("Myscore", 120);
    settings->set_int("enemy1score", 40);
    settings->set_string("name1", "Rex");
    save(*settings);
  }
  {
    auto settings = reopen();
    settings->delete_key("Myscore");
    settings->delete_key("name1");
    settings->delete_key("never set");
    // A delete shows at once, before it has been saved.
    EXPECT_EQ(settings->get_int("Myscore"), 0);
    save(*settings);
  }
  auto again = reopen();
  EXPECT_EQ(again->get_int("Myscore"), 0);
  EXPECT_EQ(again->get_string("name1"), "");
  // The key that was not deleted must survive the rewrite of the file.
  EXPECT_EQ(again->get_int("enemy1score"), 40);
}

TEST_F(StoredSettingsTest, AKeyHoldsOneTypeTheLastWriteDecides) {
  {
    auto settings = reopen();
    settings->set_string("Myscore", "120");
    settings->set_int("Myscore", 7);  // replaces the string
    EXPECT_EQ(settings->get_int("Myscore"), 7);
    // Asking for the type a key does not hold gives that type's default; "7" is not made from the
    // int.
    EXPECT_EQ(settings->get_string("Myscore"), "");
    settings->set_int("Playername", 3);
    settings->set_string("Playername", "Ann");  // replaces the int
    EXPECT_EQ(settings->get_string("Playername"), "Ann");
    EXPECT_EQ(settings->get_int("Playername"), 0);
    settings->set_int("zero", 0);
    settings->set_string("zero", "");  // a string "" is not the int 0: the type changes
    // get_int and get_string would both return their defaults here whichever type was held, so the
    // test has to look at the stored variant itself.
    EXPECT_TRUE(std::holds_alternative<std::string>(*settings->find("zero")));
    save(*settings);
  }
  auto again = reopen();
  EXPECT_EQ(again->get_int("Myscore"), 7);
  EXPECT_EQ(again->get_string("Myscore"), "");
  EXPECT_EQ(again->get_string("Playername"), "Ann");
  EXPECT_EQ(again->get_int("Playername"), 0);
  EXPECT_TRUE(std::holds_alternative<std::string>(*again->find("zero")));
  // Three keys, not more: a replaced value must not linger in the file under its old type, since a
  // key in both sections would be left out on loading.
  EXPECT_EQ(again->values().size(), 3u);
}

// A frame that wrote only values already held saves nothing. The file is taken away after
// the first save, so any later save would bring it back.
TEST_F(StoredSettingsTest, WritingTheSameValueIsNoChange) {
  auto settings = reopen();
  settings->set_int("Totallscore", 0);
  settings->set_string("Playername", "Player");
  settings->set_int("lock1", 1);
  save(*settings);
  // Asserting the removal also proves that the first save wrote a file, without which its absence
  // later would mean nothing.
  ASSERT_TRUE(std::filesystem::remove(file()));

  for (int frame = 0; frame < 5; ++frame) {
    settings->set_int("Totallscore", 0);
    settings->set_string("Playername", "Player");
    settings->set_int("lock1", 1);
    settings->delete_key("absent");
    save(*settings);
  }
  EXPECT_FALSE(std::filesystem::exists(file()));

  settings->set_int("lock1", 2);
  // One changed value brings back the whole file, so the name that was not touched in this frame
  // is there too.
  save(*settings);
  auto again = reopen();
  EXPECT_EQ(again->get_int("lock1"), 2);
  EXPECT_EQ(again->get_string("Playername"), "Player");
}

TEST_F(StoredSettingsTest, ASaveHappensAtTheEndOfTheFrameAndHoldsTheFrameLastValues) {
  auto settings = reopen();
  settings->set_int("Myscore", 10);
  settings->flush();  // nothing handed over yet
  EXPECT_FALSE(std::filesystem::exists(file()));
  // 19 writes in one frame, from 20 to 200, of which the file needs to hold just the last.
  for (int score = 20; score <= 200; score += 10) settings->set_int("Myscore", score);
  save(*settings);
  EXPECT_EQ(reopen()->get_int("Myscore"), 200);
}

TEST(StoredSettingsInMemory, KeepsValuesAndWritesNothing) {
  // Built without a folder, so the same frame and flush calls must work with nowhere to write.
  StoredSettings settings;
  settings.set_int("vibration", 1);
  settings.set_string("Playername", "Ann");
  settings.end_of_frame();
  settings.flush();
  EXPECT_EQ(settings.get_int("vibration"), 1);
  EXPECT_EQ(settings.get_string("Playername"), "Ann");
  EXPECT_TRUE(settings.folder().empty());
}

}  // namespace
}  // namespace wy
