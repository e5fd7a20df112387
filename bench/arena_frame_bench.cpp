#include <benchmark/benchmark.h>

#include "app/game_session.hpp"

namespace {

// One headless frame of the arena in its steady state (the clock running, rivals in play).
void BM_ArenaFrame(benchmark::State& state) {
  wy::app::Options options;
  options.headless = true;
  wy::app::GameSession session(options, wy::app::GameSession::FreshDataFolder{});
  session.load_first_scene(options);
  wy::Engine& engine = session.engine();
  for (int i = 0; i < 60; ++i) engine.run_frame();
  for (auto _ : state) engine.run_frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArenaFrame);

}  // namespace
