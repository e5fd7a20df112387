#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/asan_poison.hpp"

namespace wy {

// The frames of ended sequences, kept by size for the next sequence of that size: a rival
// starts a sequence every frame while a target is near, and the heap would see every one.
// Main thread only; a kept frame is poisoned for the address sanitizer until it is reused.
class SequenceFramePool {
 public:
  static SequenceFramePool& get() {
    static auto* pool = new SequenceFramePool;  // never destroyed: frames may end after exit begins
    return *pool;
  }

  void* take(std::size_t size) {
    for (Bin& bin : bins_) {
      if (bin.size != size || bin.frames.empty()) continue;
      void* frame = bin.frames.back();
      bin.frames.pop_back();
      ASAN_UNPOISON_MEMORY_REGION(frame, size);
      return frame;
    }
    return ::operator new(size);
  }

  void give(void* frame, std::size_t size) noexcept {
    try {
      bin(size).frames.push_back(frame);
      ASAN_POISON_MEMORY_REGION(frame, size);
    } catch (const std::bad_alloc&) {
      ::operator delete(frame);
    }
  }

 private:
  struct Bin {
    std::size_t size;
    std::vector<void*> frames;
  };
  Bin& bin(std::size_t size) {
    for (Bin& b : bins_)
      if (b.size == size) return b;
    return bins_.emplace_back(Bin{size, {}});
  }
  std::vector<Bin> bins_;
};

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

    static void* operator new(std::size_t size) { return SequenceFramePool::get().take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SequenceFramePool::get().give(frame, size); }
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

// Makes the frames of `count` sequences from `make`, all at once and not started (none of
// their steps run), and leaves them in the pool: a script whose sequences come in bursts
// calls it when its scene loads, so the bursts later find their frames made.
template <class Make>
void keep_sequence_frames(int count, Make make) {
  std::vector<Sequence> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) made.push_back(make());
}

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
