/*
 * Swaps bytes that are not UTF-8 for a mark that can be searched for, and turns the marks into
 * readable escapes for the log.
 */
#include "platform/storage/marked_bytes.hpp"

#include "platform/core/line_record.hpp"

namespace wy {
namespace {

constexpr std::string_view kMark = "\xef\xb7\x90";  // U+FDD0

void mark_byte(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += kMark;
  // High digit first: byte 0xFE becomes the mark followed by "fe", which marks_shown later turns
  // into \xfe.
  out += {kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

std::string mark_bytes_not_utf8(const std::string& text) { return replace_bytes_not_utf8(text, mark_byte); }

bool holds_mark(std::string_view text) { return text.find(kMark) != std::string_view::npos; }

std::string marks_shown(std::string text) {
  for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at))
    text.replace(at, kMark.size(), "\\x");
  return text;
}

}  // namespace wy
