#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace wy {

// The text with each byte that is not part of a valid UTF-8 sequence (RFC 3629: no overlong
// forms, no surrogates, nothing beyond U+10FFFF) replaced by what `replace` appends for it;
// the text itself, not copied, when it is valid.
std::string replace_bytes_not_utf8(std::string text, void (*replace)(std::string& out, unsigned char byte));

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

  // A line that the player or the person running the game must see (a save that failed):
  // written as any line, and also to the warning stream unless the echo goes there already.
  void warn(std::string line);

  // Lines are also copied to this stream (stderr or a file) when one is set; not owned.
  void echo_to(std::FILE* stream) { echo_ = stream; }
  // Warnings go to this stream (the game's standard error) with the prefix; not owned.
  void warnings_to(std::FILE* stream, std::string prefix) {
    warnings_ = stream;
    warning_prefix_ = std::move(prefix);
  }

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
  std::FILE* warnings_ = nullptr;
  std::string warning_prefix_;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_ = 1;
};

}  // namespace wy
