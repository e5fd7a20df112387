#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace wy {

// A file of ours carries a checksum of what it holds in its own JSON object, so a byte that
// changed on the disk after the save (a flipped bit, a cut, an edit) shows on the next read even
// when the text still parses. It is FNV-1a (64 bits, as hex) of the object's compact text without
// the member; files written before it have none and are read as they are.
inline constexpr const char* kChecksumKey = "checksum";

// The text of doc (an object with members) with the member for what it holds, written last.
// Older versions of the game that kept members they did not know wrote every member in sorted
// order, this one first: a file in that order whose checksum fails was written by one of them,
// which kept this version's member and changed the values, not damaged on the disk.
std::string text_with_checksum(const nlohmann::json& doc, int indent, char indent_char);
// Whether text, whose checksum failed, is as such an older version writes doc: every member
// sorted, the member among them, indented with one tab.
bool written_by_older_version(const std::string& text, const nlohmann::json& doc);

enum class Checksum { Absent, Matches, Differs };
// Takes the member out of doc and says whether it matched what is left.
Checksum take_checksum(nlohmann::json& doc);

}  // namespace wy
