#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "arena_moment.hpp"

namespace {

using wy::bench::ArenaMoment;

// One headless frame of a match at its start (argument 0) or at its busiest moment (1); the
// median_ms counter is the median of the frames timed.
void BM_ArenaMatchFrame(benchmark::State& state) {
  ArenaMoment arena(state.range(0) != 0 ? ArenaMoment::Moment::Busiest : ArenaMoment::Moment::Start, true);
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arena.frame();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (times.empty()) return;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  const ArenaMoment::Busyness busy = arena.busyness();
  state.counters["see_through"] = busy.see_through;
  state.counters["explosions"] = busy.explosions;
  state.counters["pieces"] = busy.pieces;
  state.counters["wrecks"] = busy.wrecks;
}
BENCHMARK(BM_ArenaMatchFrame)->ArgName("busiest")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
