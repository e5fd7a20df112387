#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace wy::app {

// What a script expects of one record (the log, or the record of platform effects). A script
// is parsed whole before it runs, so each line is matched as it is written: against the next
// `expect log` of the script that has not been met, and against the `expect no-log`s whose
// window is open. Besides the expectations only the last few lines are kept, for the
// messages, however long the script plays.
class ExpectedLines {
 public:
  using Matches = bool (*)(const std::string& line, const std::string& wanted);
  static constexpr std::size_t kShown = 5;  // lines a failed expectation quotes

  explicit ExpectedLines(Matches matches) : matches_(matches) {}

  // While parsing, in script order; each returns the number its step asks about.
  std::size_t expect_line(std::string wanted);     // written after the previous one's match
  std::size_t expect_no_line(std::string wanted);  // not written since the previous one's match

  // Every line written to the record, in order.
  void write(const std::string& line);

  // While running, in script order.
  bool met(std::size_t line) const { return line < next_; }
  // Whether the line was written since the previous match; closes its window.
  bool seen(std::size_t no_line);
  // For a failure: the lines written since the previous match.
  std::string since_previous_match() const;
  std::size_t retained_lines() const { return last_.size(); }

  static bool equal(const std::string& line, const std::string& wanted) { return line == wanted; }
  // Equal, or the line begins with the text followed by a space.
  static bool equal_or_word_prefix(const std::string& line, const std::string& wanted);

 private:
  struct NoLine {
    std::string wanted;
    std::size_t after;  // the expect_lines before it in the script
    bool seen = false;
  };

  Matches matches_;
  std::vector<std::string> lines_;
  std::vector<NoLine> no_lines_;
  std::size_t next_ = 0;           // the first expect_line not met yet
  std::size_t first_open_ = 0;     // the first expect_no_line not checked yet
  std::uint64_t since_match_ = 0;  // lines written since the previous match
  std::deque<std::string> last_;   // the last of them, at most kShown
};

}  // namespace wy::app
