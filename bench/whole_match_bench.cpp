// A whole default match headless, as `--headless --autopilot` plays it: a fresh data folder,
// the arena, START, the built-in driver to the end of the clock, "ok" and the results. The
// counter x_real_time is the match's game time over the wall time it took (goal: 1500);
// x_real_time_cpu is the same over the CPU time of the thread that played it, a figure that a
// loaded machine does not drag down (the settings' writer thread is not in it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/match_series.hpp"
#include "app/options.hpp"
#include "platform/core/game_time.hpp"

namespace {

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WholeMatch(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "wreckyard-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  wy::app::Options options;
  options.headless = true;
  options.autopilot = true;
  options.json = true;
  options.data_dir = folder;
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  double cpu_seconds = 0.0;
  for (auto _ : state) {
    std::ostringstream out;
    const auto began = std::chrono::steady_clock::now();
    const double cpu_began = thread_cpu_seconds();
    const int status = wy::app::run_match_series(options, out);
    cpu_seconds += thread_cpu_seconds() - cpu_began;
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status != 0) {
      state.SkipWithError("the match did not reach its results");
      break;
    }
    const auto result = nlohmann::json::parse(out.str());
    game_seconds += result.at("frames").get<double>() / wy::GameTime::kPhysicsRate;
  }
  std::filesystem::remove_all(folder);
  if (wall_seconds > 0.0) state.counters["x_real_time"] = game_seconds / wall_seconds;
  if (cpu_seconds > 0.0) state.counters["x_real_time_cpu"] = game_seconds / cpu_seconds;
  state.counters["game_s"] = game_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
