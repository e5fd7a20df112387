/*
 * Runs this same program as a child process and gathers the lines it writes to a pipe until it is
 * killed. Waiting and killing both pump the pipe through read_some, which cuts the bytes into
 * reports. The order at the end is fixed: signal, reap, then drain, so reports still in the pipe
 * are counted.
 */
#include "soak/kill_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace wy::test {

SavingChild::SavingChild(const std::vector<std::string>& args) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  std::vector<char*> argv;
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);  // dup2 clears close-on-exec on the copy
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  // The parent's write end is closed by now; left open, it would keep read from ever seeing the
  // end.
  out_ = pipe_ends[0];
}

SavingChild::~SavingChild() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
}

bool SavingChild::read_some(int timeout_ms) {
  pollfd wait{out_, POLLIN, 0};
  const int ready = ::poll(&wait, 1, timeout_ms);
  if (ready <= 0) return true;  // nothing yet (or EINTR): not the end
  char buffer[4096];
  const ssize_t n = ::read(out_, buffer, sizeof buffer);
  if (n < 0) return errno == EINTR;
  if (n == 0) return false;
  partial_.append(buffer, static_cast<std::size_t>(n));
  // A read can stop mid-line: "12\n13\n1" adds the reports 12 and 13 and keeps the 1 for the next
  // read.
  for (std::size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
    reports_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

bool SavingChild::wait_for_report(std::chrono::milliseconds limit) {
  const std::size_t before = reports_.size();
  const auto until = std::chrono::steady_clock::now() + limit;
  while (reports_.size() == before) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !read_some(static_cast<int>(left.count()) + 1)) return false;
  }
  return true;
}

void SavingChild::kill_at(std::chrono::steady_clock::time_point moment) {
  for (auto now = std::chrono::steady_clock::now(); now < moment; now = std::chrono::steady_clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(moment - now).count();
    // Rounding down keeps the wait from overshooting: 2700 microseconds polls for 2 ms, and below
    // 1 ms the loop polls without waiting.
    if (!read_some(static_cast<int>(left / 1000))) break;
  }
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // A reaped pid may be given to another process, so the destructor must not signal it.
  pid_ = -1;
  while (read_some(-1)) {
  }
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    throw std::runtime_error("the saving child ended before it was killed (status " + std::to_string(status) + ")");
}

void report_saved(const std::string& what) {
  // Written without stdio, whose buffer would die with the process; bytes already in the pipe
  // outlive SIGKILL.
  const std::string line = what + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(4);
}

}  // namespace wy::test
