/*
 * Adds a checksum to a JSON object's text and checks it on reading. text_with_checksum and
 * take_checksum both hash through checksum_of, over the compact text of the object without its
 * checksum member, so the two agree whatever indentation the file uses.
 */
#include "platform/storage/file_checksum.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace wy {
namespace {

std::string checksum_of(const nlohmann::json& doc) {
  // Bytes that are not UTF-8 are replaced as the file's own text replaces them.
  const std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace

std::string text_with_checksum(const nlohmann::json& doc, int indent, char indent_char) {
  // doc needs at least one member and indent must not be negative: an empty object dumps as {}
  // with no newline to insert before.
  std::string text = doc.dump(indent, indent_char, false, nlohmann::json::error_handler_t::replace);
  // The dump ends with the newline and brace that close the object.
  text.insert(text.size() - 2, ",\n" + std::string(static_cast<std::size_t>(indent), indent_char) + "\"" +
                                   kChecksumKey + "\": \"" + checksum_of(doc) + "\"");
  return text;
}

// doc must still hold the checksum member, so this goes before take_checksum.
bool written_by_older_version(const std::string& text, const nlohmann::json& doc) {
  return text == doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

Checksum take_checksum(nlohmann::json& doc) {
  const auto found = doc.find(kChecksumKey);
  if (found == doc.end()) return Checksum::Absent;
  // Copied before erase destroys it; the hash below must cover doc without the member.
  const nlohmann::json stored = *found;
  doc.erase(found);
  return stored.is_string() && stored.get_ref<const std::string&>() == checksum_of(doc) ? Checksum::Matches
                                                                                        : Checksum::Differs;
}

}  // namespace wy
