#pragma once

namespace wy::app {

// Ctrl-C while it lives ends a headless run early instead of killing it, so the run can still
// report what it played. The previous handler comes back when it goes.
class InterruptGuard {
 public:
  InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  ~InterruptGuard();

  static bool interrupted();

 private:
  void (*previous_)(int);
};

}  // namespace wy::app
