// Headless frames of the arena in play: the start button pressed, rivals roaming, the player's
// truck standing or driven by the built-in driver. Each frame is timed on its own, and the heap
// allocations the main thread makes during it are counted at the C allocator, so those of
// operator new and of the physics library's own allocator alike (the store's writer thread is
// not the frame's). Counters: the median frame; the mean allocations a frame and the share of
// frames that allocate nothing, over all frames and over the steady ones, in which no object
// is made (goal: none allocate); and the share of frames that make objects (a building
// breaks, a truck is wrecked).
//
// WRECKYARD_ALLOC_TRACE=1 also prints where the counted allocations come from: each distinct
// call stack once, with how often it allocated in steady frames and in frames that made
// objects, as addresses for addr2line.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/game_session.hpp"
#include "app/headless_run.hpp"
#include "platform/ui/button.hpp"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

struct Stack {
  std::array<void*, 28> frames{};
  int depth = 0;
  long steady = 0;
  long making = 0;
};
constexpr int kMaxStacks = 512;
std::array<Stack, kMaxStacks> stacks;
int stack_count = 0;
bool tracing = false;
// The stacks of this frame's allocations, told apart once the frame shows whether it made objects.
constexpr int kMaxFrameAllocations = 4096;
std::array<int, kMaxFrameAllocations> frame_stacks;
int frame_stack_count = 0;

void record_stack() {
  Stack here;
  here.depth = backtrace(here.frames.data(), static_cast<int>(here.frames.size()));
  int found = 0;
  while (found < stack_count &&
         (stacks[found].depth != here.depth ||
          !std::equal(here.frames.begin(), here.frames.begin() + here.depth, stacks[found].frames.begin())))
    ++found;
  if (found == stack_count) {
    if (stack_count == kMaxStacks) return;
    stacks[stack_count++] = here;
  }
  if (frame_stack_count < kMaxFrameAllocations) frame_stacks[frame_stack_count++] = found;
}

void end_traced_frame(bool made_objects) {
  for (int i = 0; i < frame_stack_count; ++i)
    ++(made_objects ? stacks[frame_stacks[i]].making : stacks[frame_stacks[i]].steady);
  frame_stack_count = 0;
}

void count_allocation() {
  if (!counting) return;
  ++allocations;
  if (tracing) {
    counting = false;  // backtrace may allocate the first time
    record_stack();
    counting = true;
  }
}

}  // namespace

// The C allocator's entry points, counted and passed on to the C library's own.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
  count_allocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  count_allocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  count_allocation();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) {
  count_allocation();
  return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
  count_allocation();
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
  count_allocation();
  *out = __libc_memalign(align, size);
  return *out != nullptr ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}

namespace {

using Clock = std::chrono::steady_clock;

void print_stacks() {
  // Those of steady frames first.
  std::sort(stacks.begin(), stacks.begin() + stack_count, [](const Stack& a, const Stack& b) {
    return a.steady != b.steady ? a.steady > b.steady : a.making > b.making;
  });
  for (int i = 0; i < stack_count; ++i) {
    dprintf(STDERR_FILENO, "--- %ld allocations in steady frames, %ld in frames that made objects, from:\n",
            stacks[i].steady, stacks[i].making);
    backtrace_symbols_fd(stacks[i].frames.data() + 2, stacks[i].depth - 2, STDERR_FILENO);
  }
  stack_count = 0;
}

constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 6000;  // 100 s of the match

void press_start(wy::Engine& engine) {
  const std::string start = wy::button_action("GameManager", "Gameplaybuttons", "startok");
  for (wy::Button* button : wy::all_buttons(engine))
    if (button->action() == start && button->live()) button->click();
}

struct Frame {
  double seconds;
  long allocations;
  bool made_objects;
};

// The mean allocations a frame and the share of frames with none, of the frames that `take`.
template <class Take>
void count_frames(benchmark::State& state, const std::vector<Frame>& frames, const char* name, Take take) {
  double total = 0.0;
  long taken = 0;
  long free = 0;
  for (const Frame& f : frames) {
    if (!take(f)) continue;
    ++taken;
    total += static_cast<double>(f.allocations);
    free += f.allocations == 0 ? 1 : 0;
  }
  const double n = std::max(1.0, static_cast<double>(taken));
  state.counters[std::string(name) + "allocs_per_frame"] = total / n;
  state.counters[std::string(name) + "alloc_free_pct"] = 100.0 * static_cast<double>(free) / n;
}

void BM_ArenaFrame(benchmark::State& state, bool driver) {
  wy::app::Options options;
  options.headless = true;
  options.scene = "Demo";  // the arena, not the main menu the game opens on
  std::vector<Frame> frames;
  frames.reserve(2 * kFrames);
  std::unique_ptr<wy::app::GameSession> session;
  tracing = std::getenv("WRECKYARD_ALLOC_TRACE") != nullptr;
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
      const std::uint64_t made_before = engine.objects_made();
      const auto began = Clock::now();
      allocations = 0;
      counting = true;
      engine.run_frame();
      counting = false;
      const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
      const bool made_objects = engine.objects_made() != made_before;
      frames.push_back({seconds, allocations, made_objects});
      end_traced_frame(made_objects);
    }
  }
  std::vector<double> times;
  for (const Frame& f : frames) times.push_back(f.seconds);
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  count_frames(state, frames, "", [](const Frame&) { return true; });
  count_frames(state, frames, "steady_", [](const Frame& f) { return !f.made_objects; });
  const auto making = std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return f.made_objects; });
  state.counters["making_pct"] = 100.0 * static_cast<double>(making) / static_cast<double>(frames.size());
  print_stacks();
}
BENCHMARK_CAPTURE(BM_ArenaFrame, idle_player, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ArenaFrame, driver, true)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
