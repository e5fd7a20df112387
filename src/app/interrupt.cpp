#include "app/interrupt.hpp"

#include <atomic>
#include <csignal>

namespace wy::app {
namespace {

std::atomic<bool> interrupted_flag{false};

extern "C" void on_interrupt(int /*signal*/) { interrupted_flag = true; }

}  // namespace

InterruptGuard::InterruptGuard() : previous_(std::signal(SIGINT, on_interrupt)) { interrupted_flag = false; }

InterruptGuard::~InterruptGuard() { std::signal(SIGINT, previous_); }

bool InterruptGuard::interrupted() { return interrupted_flag; }

}  // namespace wy::app
