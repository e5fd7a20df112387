#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace wy {

// The text with each byte that is not part of a valid UTF-8 sequence (RFC 3629: no overlong
// forms, no surrogates, nothing beyond U+10FFFF) replaced by what `replace` appends for it;
// the text itself, not copied, when it is valid.
std::string replace_bytes_not_utf8(std::string text, void (*replace)(std::string& out, unsigned char byte));

// The text as is when it is valid UTF-8; otherwise each byte that is not part of a valid
// sequence is written as \xHH, so the line can go into JSON and to a terminal.
std::string escape_invalid_utf8(std::string text);

// The most recent lines, oldest first, in a ring of reused slots. The ring and room in each
// slot for a line of usual length are made up front, so a steady stream of lines is copied
// into old slots without touching the heap.
class RecentLines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    const_iterator() = default;
    const_iterator(const RecentLines* lines, std::size_t at) : lines_(lines), at_(at) {}
    reference operator*() const { return (*lines_)[at_]; }
    pointer operator->() const { return &(*lines_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const RecentLines* lines_ = nullptr;
    std::size_t at_ = 0;
  };

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // i = 0 is the oldest line kept.
  const std::string& operator[](std::size_t i) const { return slots_[(start_ + i) % slots_.size()]; }
  const std::string& front() const { return (*this)[0]; }
  const std::string& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // Keeps the last `capacity` lines (at least one).
  explicit RecentLines(std::size_t capacity);

  void push(std::string_view line) { push_slot().assign(line); }
  // The slot the next line goes into, with the old text it held; it is the newest line now.
  std::string& push_slot();
  void clear();

  static constexpr std::size_t kSlotBytes = 64;

 private:
  std::vector<std::string> slots_;
  std::size_t start_ = 0;
  std::size_t size_ = 0;
};

// An append-only record of text lines: the log, and the record of platform effects.
// It keeps only the most recent lines in memory; listeners see every line as it is written,
// so a scenario runner can match against all of them however many a frame writes.
class LineRecord {
 public:
  using Listener = std::function<void(const std::string&)>;

  explicit LineRecord(std::size_t capacity = 1000) : capacity_(capacity), recent_(capacity) {}

  // Lines are stored as valid UTF-8 (see escape_invalid_utf8). The parts of a line written
  // in pieces ({"sound ", name}) are joined in its slot, with no string made for them.
  void write(std::string_view line) { write({line}); }
  void write(std::initializer_list<std::string_view> parts);

  // A line that the player or the person running the game must see (a save that failed):
  // written as any line, and also to the warning stream unless the echo goes there already.
  void warn(std::string_view line);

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

  const RecentLines& recent() const { return recent_; }
  std::vector<std::string> tail(std::size_t count) const;
  std::uint64_t total_written() const { return total_; }
  bool contains(const std::string& line) const;
  void clear();

 private:
  std::size_t capacity_;
  RecentLines recent_;
  std::string unkept_;  // the line being written when none are kept
  std::uint64_t total_ = 0;
  std::FILE* echo_ = nullptr;
  std::FILE* warnings_ = nullptr;
  std::string warning_prefix_;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_ = 1;
};

}  // namespace wy
