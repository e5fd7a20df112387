#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace wy {

// A timed sequence: a coroutine that waits game time between its steps with
// `co_await wait_seconds(s)`. Started through Component::start_sequence, it runs at once up
// to its first wait, belongs to the starting component's object and ends, without its
// remaining steps, when that object is deactivated or destroyed; an end hook given at the
// start learns which of these ended it.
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

// How a timed sequence ended: it ran to its end, or was cut short because its object was
// deactivated (itself or through a parent) or destroyed (a scene unload destroys too).
enum class SequenceEnd { Finished, Deactivated, Destroyed };
// Runs once when its sequence ends, however it ends: a script settles there what a sequence
// cut short still owed. It runs at the moment the sequence ends, inside the set_active or
// destroy call that ended it, before the object's deactivated() and on_destroy().
using SequenceEndHook = std::function<void(SequenceEnd)>;

struct WaitSeconds {
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) { return WaitSeconds{seconds}; }

}  // namespace wy
