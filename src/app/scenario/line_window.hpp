#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/line_record.hpp"

namespace wy::app {

// Every line written to a record since the point of the previous successful match. The
// record itself may be bounded; the window is not, so no line between two matches is missed.
class LineWindow {
 public:
  using Matches = std::function<bool(const std::string& line, const std::string& wanted)>;

  LineWindow(LineRecord& record, Matches matches);
  LineWindow(const LineWindow&) = delete;
  LineWindow& operator=(const LineWindow&) = delete;
  ~LineWindow();

  // Finds the first line since the previous match that matches; on success the window then
  // starts after it.
  bool take(const std::string& wanted);
  bool contains(const std::string& wanted) const;
  const std::vector<std::string>& lines() const { return lines_; }

  static bool equal(const std::string& line, const std::string& wanted) { return line == wanted; }
  // Equal, or the line begins with the text followed by a space.
  static bool equal_or_word_prefix(const std::string& line, const std::string& wanted);

 private:
  LineRecord& record_;
  Matches matches_;
  int listener_;
  std::vector<std::string> lines_;
};

}  // namespace wy::app
