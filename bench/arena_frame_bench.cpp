// Headless frames of the arena in play: the start button pressed, rivals roaming, the player's
// truck standing or driven by the built-in driver. Each frame is timed on its own, and the heap
// allocations the main thread makes during it are counted (the store's writer thread is not
// the frame's). Counters: the median frame, the mean allocations a frame and the share of
// frames that allocate nothing (goal: every frame in which nothing is made or broken).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/game_session.hpp"
#include "app/headless_run.hpp"
#include "platform/ui/button.hpp"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

void* allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
  if (counting) ++allocations;
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocate_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocate_aligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 6000;  // 100 s of the match

void press_start(wy::Engine& engine) {
  const std::string start = wy::button_action("GameManager", "Gameplaybuttons", "startok");
  for (wy::Button* button : wy::all_buttons(engine))
    if (button->action() == start && button->live()) button->click();
}

void BM_ArenaFrame(benchmark::State& state, bool driver) {
  wy::app::Options options;
  options.headless = true;
  std::vector<double> times;
  std::vector<long> counts;
  std::unique_ptr<wy::app::GameSession> session;
  for (auto _ : state) {
    state.PauseTiming();
    session.reset();
    session = std::make_unique<wy::app::GameSession>(options, wy::app::GameSession::FreshDataFolder{});
    session->load_first_scene(options);
    wy::Engine& engine = session->engine();
    if (driver)
      wy::app::start_autopilot(engine);
    else
      press_start(engine);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.run_frame();
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) {
      const auto began = Clock::now();
      allocations = 0;
      counting = true;
      engine.run_frame();
      counting = false;
      times.push_back(std::chrono::duration<double>(Clock::now() - began).count());
      counts.push_back(allocations);
    }
  }
  const auto frames = static_cast<double>(times.size());
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  double total = 0.0;
  long free = 0;
  for (long c : counts) {
    total += static_cast<double>(c);
    free += c == 0 ? 1 : 0;
  }
  state.counters["allocs_per_frame"] = total / frames;
  state.counters["alloc_free_pct"] = 100.0 * static_cast<double>(free) / frames;
}
BENCHMARK_CAPTURE(BM_ArenaFrame, idle_player, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ArenaFrame, driver, true)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
