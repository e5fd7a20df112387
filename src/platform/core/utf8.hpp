#pragma once

#include <cstddef>
#include <string_view>

namespace wy {

// Length of the valid UTF-8 sequence (RFC 3629: no overlong forms, no surrogates, nothing beyond
// U+10FFFF) that starts at text[at], 0 when none does.
std::size_t utf8_sequence_at(std::string_view text, std::size_t at);

// The code point of the valid sequence of that length at text[at].
char32_t utf8_code_point(std::string_view text, std::size_t at, std::size_t length);

}  // namespace wy
