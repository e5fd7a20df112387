#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/engine.hpp"
#include "platform/effects/mesh_exploder.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "scenes/models/building_models.hpp"

namespace {

// Two of the arena's largest buildings explode at once, and every frame of their effects
// moves the fragments: the exploder's share of the worst frame a player can cause.
class TwoTowers {
 public:
  TwoTowers() : engine_({{"Bench", [](wy::Engine&) {}}}) {
    engine_.load_scene_now("Bench");
    engine_.run_frame();
    for (const char* name : {"TowerA", "TowerB"}) {
      wy::SceneObject& tower = engine_.create(name);
      auto& renderer = tower.add<wy::MeshRenderer>();
      renderer.mesh = wy::models::building_mesh(wy::models::BuildingKind::Tower);
      renderer.material = std::make_shared<wy::Material>();
      exploders_.push_back(&tower.add<wy::MeshExploder>());
      exploders_.back()->gravity = true;
    }
  }
  void explode() {
    for (wy::MeshExploder* exploder : exploders_) exploder->explode();
  }
  wy::Engine& engine() { return engine_; }
  std::size_t triangles() const { return wy::models::building_mesh(wy::models::BuildingKind::Tower)->triangle_count(); }

 private:
  wy::Engine engine_;
  std::vector<wy::MeshExploder*> exploders_;
};

// Timed by hand: only the two explode calls, not the frames that let their effects end.
void BM_ExplodeTwoTowers(benchmark::State& state) {
  TwoTowers towers;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    towers.explode();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (int i = 0; i < 151; ++i) towers.engine().run_frame();
  }
  state.counters["triangles"] = static_cast<double>(towers.triangles());
}
BENCHMARK(BM_ExplodeTwoTowers)->UseManualTime();

void BM_FrameOfTwoTowerExplosions(benchmark::State& state) {
  TwoTowers towers;
  int age = 0;
  towers.explode();
  for (auto _ : state) {
    if (++age == 140) {  // start new effects before the old ones fade out
      state.PauseTiming();
      for (int i = 0; i < 11; ++i) towers.engine().run_frame();
      towers.explode();
      age = 0;
      state.ResumeTiming();
    }
    towers.engine().run_frame();
  }
  state.counters["triangles"] = static_cast<double>(towers.triangles());
}
BENCHMARK(BM_FrameOfTwoTowerExplosions);

}  // namespace
