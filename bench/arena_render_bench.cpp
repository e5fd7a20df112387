#include <cstdlib>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/game_session.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"

namespace {

// The arena drawn at 1280 × 720 in SDL's offscreen driver on Mesa's software renderer with two
// threads (the smallest machine has two cores). Each iteration plays one frame and renders it,
// waiting for the GPU with glFinish; the fps counter is iterations per second of wall time.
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
    std::string error;
    auto window = wy::Window::open(settings, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    wy::Renderer renderer;
    wy::app::Options options;
    wy::app::GameSession session(options, wy::app::GameSession::FreshDataFolder{});
    session.load_first_scene(options);
    wy::Engine& engine = session.engine();
    wy::screen_size() = settings.size;
    for (int i = 0; i < 60; ++i) engine.run_frame();
    renderer.render(engine, settings.size);
    wy::gl::Finish();

    double draw_calls = 0, instances = 0;
    for (auto _ : state) {
      engine.run_frame();
      renderer.render(engine, settings.size);
      wy::gl::Finish();
      draw_calls += renderer.stats().draw_calls;
      instances += renderer.stats().instances;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = draw_calls / n;
    state.counters["instances"] = instances / n;
    state.SetLabel(reinterpret_cast<const char*>(wy::gl::GetString(GL_RENDERER)));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_ArenaRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
