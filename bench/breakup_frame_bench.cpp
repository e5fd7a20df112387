#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/game_session.hpp"
#include "destruction/buildings.hpp"
#include "match/stored_keys.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The worst frame a player can cause in the full arena: four break-ups of the default 125
// pieces (wrecks at the rivals' spots) and two towers struck by rivals' hammers, so two mesh
// explosions, all in one frame; then the 60 frames after it, while the pieces fall and the
// fragments fly. Each iteration reloads the arena (untimed) and times those 61 frames. The
// pieces are the default 5 across (they reach deep into the ground and the buildings nearby)
// or the size the arena gives its wrecks.
class WorstFrame {
 public:
  explicit WorstFrame(float cube_size)
      : session_(options(), wy::app::GameSession::FreshDataFolder{}), cube_size_(cube_size) {
    session_.load_first_scene(options());
  }

  void prepare() {
    wy::Engine& e = engine();
    e.load_scene_now(wy::names::scenes::Demo);
    breakups_.clear();
    for (const char* name : wy::names::objects::rival_truck) {
      wy::SceneObject& wreck = e.create("Wreck");
      wreck.set_position(e.find(name)->position());
      breakups_.push_back(&wreck.add<wy::Explosion>());  // the default 5 in a row
      breakups_.back()->cubeSize = cube_size_;
    }
    for (int i = 0; i < 60; ++i) e.run_frame();
    // Two rivals' hammers held inside two towers: they strike in the next physics step.
    int towers = 0;
    for (wy::SceneObject* b : e.find_all_with_tag(wy::names::tags::hurdles)) {
      if (b->get<wy::Explosion2>() == nullptr || towers == 2) continue;
      wy::SceneObject& hammer = e.create(wy::names::objects::rival_hammer[towers++]);
      hammer.set_tag(wy::names::tags::Hammer1);
      hammer.set_position(b->position());
      hammer.add<wy::RigidBody>().set_kinematic(true);
      hammer.add<wy::BoxCollider>();
    }
  }

  // The worst frame first, then the 60 after it; the time of each in seconds.
  std::vector<double> run() {
    std::vector<double> times;
    auto start = Clock::now();
    for (wy::Explosion* breakup : breakups_) breakup->explode();
    engine().run_frame();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    for (int i = 0; i < 60; ++i) {
      start = Clock::now();
      engine().run_frame();
      times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return times;
  }

  // Only the four break-ups, without the frame that follows them.
  double explode_only() {
    const auto start = Clock::now();
    for (wy::Explosion* breakup : breakups_) breakup->explode();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  wy::Engine& engine() { return session_.engine(); }

 private:
  static const wy::app::Options& options() {
    static const wy::app::Options o = [] {
      wy::app::Options made;
      made.headless = true;
      return made;
    }();
    return o;
  }

  wy::app::GameSession session_;
  float cube_size_;
  std::vector<wy::Explosion*> breakups_;
};

// The argument: the pieces' size in tenths.
void BM_WorstFrameAndTheNextSixty(benchmark::State& state) {
  WorstFrame arena(static_cast<float>(state.range(0)) / 10.0f);
  double worst = 0.0;
  double first = 0.0;
  std::vector<double> firsts;  // the worst frame of each iteration: its median shrugs off a busy machine
  double sum = 0.0;
  std::size_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    arena.prepare();
    state.ResumeTiming();
    const std::vector<double> times = arena.run();
    first = std::max(first, times.front());
    firsts.push_back(times.front());
    worst = std::max(worst, *std::max_element(times.begin(), times.end()));
    for (double t : times) sum += t;
    frames += times.size();
  }
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["first_frame_ms"] = first * 1e3;
  if (!firsts.empty()) {
    std::nth_element(firsts.begin(), firsts.begin() + firsts.size() / 2, firsts.end());
    state.counters["first_frame_median_ms"] = firsts[firsts.size() / 2] * 1e3;
  }
  state.counters["mean_ms"] = frames > 0 ? sum / static_cast<double>(frames) * 1e3 : 0.0;
}
BENCHMARK(BM_WorstFrameAndTheNextSixty)->Arg(50)->Arg(7)->Unit(benchmark::kMillisecond);

// The share of the worst frame that the four break-ups' 500 pieces take to make and push.
void BM_FourBreakUps(benchmark::State& state) {
  WorstFrame arena(5.0f);
  for (auto _ : state) {
    arena.prepare();
    state.SetIterationTime(arena.explode_only());
  }
}
BENCHMARK(BM_FourBreakUps)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
