#include "app/interrupt.hpp"

#include <atomic>
#include <csignal>

namespace wy::app {
namespace {

std::atomic<bool> interrupted_flag{false};

extern "C" void on_interrupt(int /*signal*/) { interrupted_flag = true; }

}  // namespace

InterruptGuard::InterruptGuard()
    : previous_interrupt_(std::signal(SIGINT, on_interrupt)), previous_terminate_(std::signal(SIGTERM, on_interrupt)) {
  interrupted_flag = false;
}

InterruptGuard::~InterruptGuard() {
  std::signal(SIGINT, previous_interrupt_);
  std::signal(SIGTERM, previous_terminate_);
}

bool InterruptGuard::interrupted() { return interrupted_flag; }

}  // namespace wy::app
