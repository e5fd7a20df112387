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

void add_checksum(nlohmann::json& doc) {
  doc.erase(kChecksumKey);
  doc[kChecksumKey] = checksum_of(doc);
}

Checksum take_checksum(nlohmann::json& doc) {
  const auto found = doc.find(kChecksumKey);
  if (found == doc.end()) return Checksum::Absent;
  const nlohmann::json stored = *found;
  doc.erase(found);
  return stored.is_string() && stored.get_ref<const std::string&>() == checksum_of(doc) ? Checksum::Matches
                                                                                        : Checksum::Differs;
}

}  // namespace wy
