#include "platform/core/line_record.hpp"

#include <algorithm>

namespace wy {

void LineRecord::write(std::string line) {
  ++total_;
  if (echo_ != nullptr) {
    std::fputs(line.c_str(), echo_);
    std::fputc('\n', echo_);
  }
  for (auto& [id, listener] : listeners_) listener(line);
  if (capacity_ == 0) return;
  if (recent_.size() == capacity_) recent_.pop_front();
  recent_.push_back(std::move(line));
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
  return {recent_.end() - static_cast<std::ptrdiff_t>(n), recent_.end()};
}

bool LineRecord::contains(const std::string& line) const {
  return std::find(recent_.begin(), recent_.end(), line) != recent_.end();
}

void LineRecord::clear() {
  recent_.clear();
  total_ = 0;
}

}  // namespace wy
