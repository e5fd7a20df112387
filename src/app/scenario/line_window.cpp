/*
 * Collects a record's lines through a listener and lets a caller consume them in order, each
 * successful take dropping what came before.
 */
#include "app/scenario/line_window.hpp"

#include <algorithm>

namespace wy::app {

// The listener holds this, so the window must stay at one address, and the record must outlive it
// because the destructor unregisters there.
LineWindow::LineWindow(LineRecord& record, Matches matches)
    : record_(record),
      matches_(std::move(matches)),
      listener_(record.add_listener([this](const std::string& line) { lines_.push_back(line); })) {}

LineWindow::~LineWindow() { record_.remove_listener(listener_); }

bool LineWindow::take(const std::string& wanted) {
  auto found = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return matches_(l, wanted); });
  if (found == lines_.end()) return false;
  // With a, b, c in the window, taking b leaves only c; a take that fails drops nothing.
  lines_.erase(lines_.begin(), found + 1);
  return true;
}

bool LineWindow::contains(const std::string& wanted) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return matches_(l, wanted); });
}

bool LineWindow::equal_or_word_prefix(const std::string& line, const std::string& wanted) {
  return line == wanted || (line.size() > wanted.size() && line.starts_with(wanted) && line[wanted.size()] == ' ');
}

}  // namespace wy::app
