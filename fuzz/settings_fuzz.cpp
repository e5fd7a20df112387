// The stored settings' reading of settings.json: whatever the bytes, it either refuses the text
// with a reason or keeps its good values, and what it keeps is written and read back unchanged,
// its checksum sound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/storage/settings_file.hpp"

using wy::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<wy::SettingsFile> file = wy::parse_settings_file(text, why);
  if (!file) {
    require(!why.empty(), "a refused settings file says why");
    return 0;
  }
  for (const std::string& dropped : file->dropped) require(!dropped.empty(), "each value left out says why");

  const std::string written = wy::settings_file_text(file->values, file->other_sections);
  std::string why_again;
  const std::optional<wy::SettingsFile> again = wy::parse_settings_file(written, why_again);
  require(again.has_value(), "the settings the game writes read back");
  require(again->dropped.empty(), "the settings the game writes have no bad values");
  require(again->checksum == wy::Checksum::Matches && !again->checksum_left_by_older_version,
          "the settings the game writes match their checksum");
  require(again->values == file->values, "the values read back as they were kept");
  require(again->other_sections == file->other_sections, "a newer version's sections read back as they were kept");
  return 0;
}
