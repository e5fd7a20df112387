#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace wy {

// The text as is when it is valid UTF-8; otherwise each byte that is not part of a valid
// sequence is written as \xHH, so the line can go into JSON and to a terminal.
std::string escape_invalid_utf8(std::string text);

// An append-only record of text lines: the log, and the record of platform effects.
// It keeps only the most recent lines in memory; listeners see every line as it is written,
// so a scenario runner can match against all of them however many a frame writes.
class LineRecord {
 public:
  using Listener = std::function<void(const std::string&)>;

  explicit LineRecord(std::size_t capacity = 1000) : capacity_(capacity) {}

  // Lines are stored as valid UTF-8 (see escape_invalid_utf8).
  void write(std::string line);

  // Lines are also copied to this stream (stderr or a file) when one is set; not owned.
  void echo_to(std::FILE* stream) { echo_ = stream; }

  // Returns an id for remove_listener.
  int add_listener(Listener listener);
  void remove_listener(int id);

  const std::deque<std::string>& recent() const { return recent_; }
  std::vector<std::string> tail(std::size_t count) const;
  std::uint64_t total_written() const { return total_; }
  bool contains(const std::string& line) const;
  void clear();

 private:
  std::size_t capacity_;
  std::deque<std::string> recent_;
  std::uint64_t total_ = 0;
  std::FILE* echo_ = nullptr;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_ = 1;
};

}  // namespace wy
