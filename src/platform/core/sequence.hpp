#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace wy {

// A timed sequence: a coroutine that waits game time between its steps with
// `co_await wait_seconds(s)`. Started through Component::start_sequence, it runs at once up
// to its first wait, belongs to the starting component's object and ends, without its
// remaining steps, when that object is deactivated or destroyed.
class Sequence {
 public:
  struct promise_type {
    double wake_at = 0.0;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct WaitSeconds {
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) { return WaitSeconds{seconds}; }

}  // namespace wy
