#pragma once

#include <string>
#include <string_view>

namespace wy {

// nlohmann refuses a whole text for one byte that is not UTF-8. Before our files are parsed,
// each such byte becomes a mark (the noncharacter U+FDD0 and the byte's two hex digits), so the
// rest still reads and a key or string holding a mark is known to be bad.
std::string mark_bytes_not_utf8(const std::string& text);
bool holds_mark(std::string_view text);
// As the log shows it: each mark as \xHH, as the log writes any such byte.
std::string marks_shown(std::string text);

}  // namespace wy
