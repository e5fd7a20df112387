#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/file_checksum.hpp"

namespace wy {

using SettingValue = std::variant<int, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// What settings.json holds: {"ints": {key: n}, "strings": {key: "text"}, "checksum": …}, and any
// other sections a newer version of the game wrote, kept as they are so a save does not lose them.
struct SettingsFile {
  SettingValues values;
  std::string other_sections;        // a JSON object, "" when there are none
  std::vector<std::string> dropped;  // one entry per bad value left out, saying why
  Checksum checksum = Checksum::Absent;
  // Its checksum failed, but an older version wrote it (see written_by_older_version): it is
  // read as a file without one.
  bool checksum_left_by_older_version = false;
};

// The valid values of a text; a bad value costs only its own key. Empty with why set when the
// text is not a JSON object at all.
std::optional<SettingsFile> parse_settings_file(const std::string& text, std::string& why);

std::string settings_file_text(const SettingValues& values, const std::string& other_sections);

}  // namespace wy
