#pragma once

namespace wy::app {

// Ctrl-C or a plain kill (SIGTERM) while it lives ends a headless run early instead of killing
// it, so the run still saves and reports what it played. The previous handlers come back when
// it goes.
class InterruptGuard {
 public:
  InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  ~InterruptGuard();

  static bool interrupted();

 private:
  void (*previous_interrupt_)(int);
  void (*previous_terminate_)(int);
};

}  // namespace wy::app
