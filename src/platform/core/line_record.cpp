/*
 * Joins each line's parts in a ring slot, repairs its encoding, then hands the finished text to
 * the echo stream and to the listeners, in that order. A warning is escaped first, goes to its own
 * stream with a prefix, and then takes the same path. Slots are reused with their old text still
 * in them, so a writer must clear a slot before filling it.
 */
#include "platform/core/line_record.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/utf8.hpp"

namespace wy {
namespace {

// Length of the longest start of the text that is valid UTF-8.
std::size_t valid_utf8_prefix(std::string_view text) {
  std::size_t i = 0;
  // Plain ASCII, most of every line, eight bytes at a time.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  // A block holding a non-ASCII byte ends this loop with i still at the block's start; the loop
  // below goes over it again, and over a tail shorter than eight bytes.
  for (std::uint64_t eight = 0; i + sizeof eight <= text.size(); i += sizeof eight) {
    std::memcpy(&eight, text.data() + i, sizeof eight);
    if ((eight & kHighBits) != 0) break;
  }
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;  // no call for a single byte
      continue;
    }
    const std::size_t n = utf8_sequence_at(text, i);
    if (n == 0) break;
    i += n;
  }
  return i;
}

}  // namespace

std::string replace_bytes_not_utf8(std::string text, void (*replace)(std::string& out, unsigned char byte)) {
  std::size_t i = valid_utf8_prefix(text);
  if (i == text.size()) return text;  // the common case: nothing to replace, no copy
  std::string out = text.substr(0, i);
  // Goes on one byte after a bad one, so a valid sequence right behind it is kept: for a, 0xff, b
  // only the 0xff is replaced.
  while (i < text.size()) {
    if (const std::size_t n = utf8_sequence_at(text, i); n > 0) {
      out.append(text, i, n);
      i += n;
    } else {
      replace(out, static_cast<unsigned char>(text[i++]));
    }
  }
  return out;
}

std::string escape_invalid_utf8(std::string text) {
  return replace_bytes_not_utf8(std::move(text), [](std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    // The high half first: 0xc3 gives digits 12 and 3, written \xc3.
    out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  });
}

// At least one slot, since positions are taken modulo the slot count.
RecentLines::RecentLines(std::size_t capacity) : slots_(std::max<std::size_t>(capacity, 1)) {
  for (std::string& slot : slots_) slot.reserve(kSlotBytes);
}

std::string& RecentLines::push_slot() {
  // With three slots, start 0 and size 2, the line goes into slot 2; the next one finds the ring
  // full, takes slot 0 and moves the start to 1.
  if (size_ < slots_.size()) return slots_[(start_ + size_++) % slots_.size()];
  std::string& oldest = slots_[start_];  // full: the oldest slot takes the line
  start_ = (start_ + 1) % slots_.size();
  return oldest;
}

// The slots keep their text and storage; only the positions are reset.
void RecentLines::clear() {
  start_ = 0;
  size_ = 0;
}

// The parts must not view the slot about to be reused, which is cleared before they are read.
// Listeners must not add or remove listeners during the call, as the loop walks the list itself.
void LineRecord::write(std::initializer_list<std::string_view> parts) {
  ++total_;
  // The ring has one slot even at capacity 0, so such a line is built outside it and recent()
  // stays empty.
  std::string& line = capacity_ == 0 ? unkept_ : recent_.push_slot();
  line.clear();
  for (const std::string_view part : parts) line += part;
  if (valid_utf8_prefix(line) != line.size()) line = escape_invalid_utf8(std::move(line));
  if (echo_ != nullptr) {
    std::fwrite(line.data(), 1, line.size(), echo_);
    std::fputc('\n', echo_);
  }
  for (auto& [id, listener] : listeners_) listener(line);
}

void LineRecord::warn(std::string_view line) {
  const std::string text = escape_invalid_utf8(std::string(line));
  // When both streams are the same, the echo in write() shows the line, without the prefix.
  if (warnings_ != nullptr && warnings_ != echo_) {
    std::fwrite(warning_prefix_.data(), 1, warning_prefix_.size(), warnings_);
    std::fwrite(text.data(), 1, text.size(), warnings_);
    std::fputc('\n', warnings_);
    std::fflush(warnings_);
  }
  write(text);
}

// Ids count up from 1 and are not handed out again, so removing an old id cannot hit a newer
// listener.
int LineRecord::add_listener(Listener listener) {
  listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

void LineRecord::remove_listener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// With five lines kept, a count of 2 copies indices 3 and 4; a count above five gives all five.
std::vector<std::string> LineRecord::tail(std::size_t count) const {
  const std::size_t n = std::min(count, recent_.size());
  std::vector<std::string> lines;
  lines.reserve(n);
  for (std::size_t i = recent_.size() - n; i < recent_.size(); ++i) lines.push_back(recent_[i]);
  return lines;
}

// Compares with the stored, escaped text of lines still in the ring.
bool LineRecord::contains(const std::string& line) const {
  return std::find(recent_.begin(), recent_.end(), line) != recent_.end();
}

// Listeners and streams stay as they are.
void LineRecord::clear() {
  recent_.clear();
  total_ = 0;
}

}  // namespace wy
