/*
 * Matches a record's lines against a script's expectations as they arrive, so that a step only has
 * to look up the outcome. Parsing fills the two lists, write advances next_ through the first and
 * marks the second, and the steps then ask by index.
 */
#include "app/scenario/expected_lines.hpp"

#include <utility>

#include "app/scenario/script.hpp"

namespace wy::app {

std::size_t ExpectedLines::expect_line(std::string wanted) {
  lines_.push_back(std::move(wanted));
  return lines_.size() - 1;
}

std::size_t ExpectedLines::expect_no_line(std::string wanted) {
  // With two expect_lines before it, after is 2, so the window opens once next_ reaches 2.
  no_lines_.push_back({std::move(wanted), lines_.size()});
  return no_lines_.size() - 1;
}

// The loop may stop at the first unopened window because after never decreases along the list.
void ExpectedLines::write(const std::string& line) {
  // A no-line's window opens after the match of the expect_line before it, so the matching
  // line itself is not in it.
  for (std::size_t i = first_open_; i < no_lines_.size() && no_lines_[i].after <= next_; ++i)
    no_lines_[i].seen = no_lines_[i].seen || matches_(line, no_lines_[i].wanted);
  // One line meets at most one expectation, so two equal ones need two lines.
  if (next_ < lines_.size() && matches_(line, lines_[next_])) {
    ++next_;
    since_match_ = 0;
    last_.clear();
    return;
  }
  ++since_match_;
  if (last_.size() == kShown) last_.pop_front();
  last_.push_back(line);
}

bool ExpectedLines::seen(std::size_t no_line) {
  first_open_ = no_line + 1;
  return no_lines_[no_line].seen;
}

std::string ExpectedLines::since_previous_match() const {
  if (since_match_ == 0) return "nothing written since the previous match";
  std::string text = std::to_string(since_match_) + " lines since the previous match, the last:";
  for (const std::string& line : last_) text.append(" ").append(quote(line));
  return text;
}

bool ExpectedLines::equal_or_word_prefix(const std::string& line, const std::string& wanted) {
  return line == wanted || (line.size() > wanted.size() && line.starts_with(wanted) && line[wanted.size()] == ' ');
}

}  // namespace wy::app
