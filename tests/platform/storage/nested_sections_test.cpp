// A newer version's sections are kept and written back whole; one nested past all reason
// (damage, or a file made to crash the game) is left out instead of taking the game down.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"
#include "platform/storage/file_checksum.hpp"
#include "platform/storage/folder_contents.hpp"
#include "platform/storage/stored_settings.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

// The depth counts the pairs of open and close, not the inner value: nested("[", "7", "]", 2)
// gives [[7]].
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(StoredSettingsNesting, ASectionNestedTooDeepIsLeftOutAndTheRestLoads) {
  const test::TempFolder folder;
  // Three megabytes, within the size the store reads, hundreds of thousands of levels deep.
  const std::string text = R"({"ints": {"Highscore": 410}, "strings": {"Playername": "Ann"}, "cloud": )" +
                           nested("[", "1", "]", 500'000) + R"(, "layout": )" + nested(R"({"a": )", "2", "}", 300'000) +
                           "}";
  folder.write(StoredSettings::kFileName, text);
  LineRecord log;
  {
    StoredSettings settings(folder.path(), &log);
    EXPECT_EQ(settings.get_int("Highscore"), 410);
    EXPECT_EQ(settings.get_string("Playername"), "Ann");
    // Both sections are reported in a single line. This is an ASSERT because front() below needs a
    // line to be there.
    ASSERT_EQ(log.total_written(), 1u);
    const std::string line = log.tail(1).front();
    EXPECT_NE(line.find("the section 'cloud': nested deeper than 100 levels"), std::string::npos) << line;
    EXPECT_NE(line.find("the section 'layout': nested deeper than 100 levels"), std::string::npos) << line;
    const auto aside = test::files_starting_with(folder.path(), "settings.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The whole original text is kept aside, so the sections left out of the settings are not
    // lost.
    EXPECT_EQ(test::file_text(aside.front()), text);
  }
  // Nothing was set and flush was not called, yet by the time the settings object is gone the file
  // must have been rewritten without the two deep sections.
  auto saved = nlohmann::json::parse(test::file_text(folder.path() / StoredSettings::kFileName));
  // The count of 1 shows that the checksum was written; with it removed, the rest can be compared
  // exactly.
  EXPECT_EQ(saved.erase(kChecksumKey), 1u);
  EXPECT_EQ(saved, (nlohmann::json{{"ints", {{"Highscore", 410}}}, {"strings", {{"Playername", "Ann"}}}}));
}

TEST(StoredSettingsNesting, ASectionAHundredLevelsDeepSurvivesASaveOneLevelMoreDoesNot) {
  const test::TempFolder folder;
  // The section's own outer bracket is level 1 and the enclosing document is not counted, so 100
  // pairs are the most that is kept and the 101 of 'sky' are one too many.
  const std::string deepest = nested("[", "7", "]", 100);
  folder.write(StoredSettings::kFileName,
               R"({"ints": {"Highscore": 1}, "cloud": )" + deepest + R"(, "sky": )" + nested("[", "7", "]", 101) + "}");
  LineRecord log;
  {
    StoredSettings settings(folder.path(), &log);
    ASSERT_EQ(log.total_written(), 1u);
    // The match starts at "left out:", so a refused 'cloud' listed ahead of 'sky' would break it.
    EXPECT_NE(log.tail(1).front().find("left out: the section 'sky': nested deeper than 100 levels;"),
              std::string::npos)
        << log.tail(1).front();
    // Differs from the 1 in the file, so the 2 expected below can only come from this save.
    settings.set_int("Highscore", 2);
    settings.end_of_frame();
    settings.flush();
  }
  auto saved = nlohmann::json::parse(test::file_text(folder.path() / StoredSettings::kFileName));
  EXPECT_EQ(saved.erase(kChecksumKey), 1u);
  // The input had no strings, but the save writes an empty object for them; 'cloud' comes back
  // whole and 'sky' is gone.
  EXPECT_EQ(saved, (nlohmann::json{{"ints", {{"Highscore", 2}}},
                                   {"strings", nlohmann::json::object()},
                                   {"cloud", nlohmann::json::parse(deepest)}}));
}

}  // namespace
}  // namespace wy
