#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "arena_moment.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"

namespace {

using wy::bench::ArenaMoment;

// CPU seconds of every thread of the process, the renderer's own among them.
double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The arena drawn in SDL's offscreen driver on Mesa's software renderer with two threads (the
// smallest machine has two cores), at the resolution and the moment of the arguments (width,
// height, busiest: 0 for the start of a match, 1 for its busiest moment). Each iteration plays
// one frame and renders it, waiting for the GPU with glFinish; the fps counter is iterations
// per second of wall time. On a shared machine wall time follows its load, so
// cpu_ms_per_frame also gives the CPU time of all the process's threads per frame: with two
// renderer threads and an idle machine a frame takes at least half of it.
void BM_ArenaRenderFrame(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "2", 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    wy::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    settings.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    std::string error;
    auto window = wy::Window::open(settings, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    wy::Renderer renderer;
    wy::screen_size() = settings.size;
    ArenaMoment arena(state.range(2) != 0 ? ArenaMoment::Moment::Busiest : ArenaMoment::Moment::Start, false);
    renderer.render(arena.engine(), settings.size);
    wy::gl::Finish();

    double draw_calls = 0, max_draw_calls = 0, instances = 0, see_through = 0, explosions = 0;
    const double cpu_before = process_cpu_seconds();
    for (auto _ : state) {
      arena.frame();
      renderer.render(arena.engine(), settings.size);
      wy::gl::Finish();
      const double calls = renderer.stats().draw_calls;
      draw_calls += calls;
      max_draw_calls = std::max(max_draw_calls, calls);
      instances += renderer.stats().instances;
      state.PauseTiming();
      const ArenaMoment::Busyness busy = arena.busyness();
      see_through += busy.see_through;
      explosions += busy.explosions;
      state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = (process_cpu_seconds() - cpu_before) / n * 1e3;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = draw_calls / n;
    state.counters["max_draw_calls"] = max_draw_calls;
    state.counters["instances"] = instances / n;
    state.counters["see_through"] = see_through / n;
    state.counters["explosions"] = explosions / n;
    state.SetLabel(reinterpret_cast<const char*>(wy::gl::GetString(GL_RENDERER)));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_ArenaRenderFrame)
    ->ArgNames({"width", "height", "busiest"})
    ->ArgsProduct({{1280}, {720}, {0, 1}})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
