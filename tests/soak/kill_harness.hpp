#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace wy::test {

// A child life of this program, re-executed with the given arguments, that writes one line to its
// standard output for each save it has seen completed.
class SavingChild {
 public:
  explicit SavingChild(const std::vector<std::string>& args);
  SavingChild(const SavingChild&) = delete;
  SavingChild& operator=(const SavingChild&) = delete;
  ~SavingChild();

  // Waits up to limit for the next report; false when none came (or the child ended).
  bool wait_for_report(std::chrono::milliseconds limit);
  // Reads what comes until the moment, then kills the child with SIGKILL, reaps it and reads every
  // report it wrote before it died. Throws when the child had ended on its own.
  void kill_at(std::chrono::steady_clock::time_point moment);

  const std::vector<std::string>& reports() const { return reports_; }

 private:
  // Reads what is there within timeout; false at the end of the output.
  bool read_some(int timeout_ms);

  pid_t pid_ = -1;
  int out_ = -1;
  std::string partial_;
  std::vector<std::string> reports_;
};

// The child side: one report line, written straight to the pipe.
void report_saved(const std::string& what);

}  // namespace wy::test
