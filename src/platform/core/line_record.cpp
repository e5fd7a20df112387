#include "platform/core/line_record.hpp"

#include <algorithm>

#include "platform/core/utf8.hpp"

namespace wy {

std::string replace_bytes_not_utf8(std::string text, void (*replace)(std::string& out, unsigned char byte)) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = utf8_sequence_at(text, i);
    if (n == 0) break;
    i += n;
  }
  if (i == text.size()) return text;  // the common case: nothing to replace, no copy
  std::string out = text.substr(0, i);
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
    out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  });
}

void RecentLines::push(std::string line, std::size_t capacity) {
  if (size_ < slots_.size()) {  // room among the slots made before (after a clear)
    slots_[(start_ + size_++) % slots_.size()] = std::move(line);
  } else if (slots_.size() < capacity) {  // still filling: the ring grows to its capacity once
    slots_.push_back(std::move(line));
    ++size_;
  } else {  // full: the oldest slot takes the line
    slots_[start_] = std::move(line);
    start_ = (start_ + 1) % slots_.size();
  }
}

void RecentLines::clear() {
  start_ = 0;
  size_ = 0;
}

void LineRecord::write(std::string line) {
  line = escape_invalid_utf8(std::move(line));
  ++total_;
  if (echo_ != nullptr) {
    std::fwrite(line.data(), 1, line.size(), echo_);
    std::fputc('\n', echo_);
  }
  for (auto& [id, listener] : listeners_) listener(line);
  if (capacity_ == 0) return;
  recent_.push(std::move(line), capacity_);
}

void LineRecord::warn(std::string line) {
  line = escape_invalid_utf8(std::move(line));
  if (warnings_ != nullptr && warnings_ != echo_) {
    std::fwrite(warning_prefix_.data(), 1, warning_prefix_.size(), warnings_);
    std::fwrite(line.data(), 1, line.size(), warnings_);
    std::fputc('\n', warnings_);
    std::fflush(warnings_);
  }
  write(std::move(line));
}

int LineRecord::add_listener(Listener listener) {
  listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

void LineRecord::remove_listener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> LineRecord::tail(std::size_t count) const {
  const std::size_t n = std::min(count, recent_.size());
  std::vector<std::string> lines;
  lines.reserve(n);
  for (std::size_t i = recent_.size() - n; i < recent_.size(); ++i) lines.push_back(recent_[i]);
  return lines;
}

bool LineRecord::contains(const std::string& line) const {
  return std::find(recent_.begin(), recent_.end(), line) != recent_.end();
}

void LineRecord::clear() {
  recent_.clear();
  total_ = 0;
}

}  // namespace wy
