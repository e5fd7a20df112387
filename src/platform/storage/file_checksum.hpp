#pragma once

#include <nlohmann/json.hpp>

namespace wy {

// A file of ours carries a checksum of what it holds in its own JSON object, so a byte that
// changed on the disk after the save (a flipped bit, a cut, an edit) shows on the next read even
// when the text still parses. It is FNV-1a (64 bits, as hex) of the object's compact text without
// the member; files written before it have none and are read as they are.
inline constexpr const char* kChecksumKey = "checksum";

// Sets the member for what doc holds now.
void add_checksum(nlohmann::json& doc);

enum class Checksum { Absent, Matches, Differs };
// Takes the member out of doc and says whether it matched what is left.
Checksum take_checksum(nlohmann::json& doc);

}  // namespace wy
