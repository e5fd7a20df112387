#pragma once

#include <memory>

#include "app/game_session.hpp"

namespace wy::bench {

// The arena "Demo" at one moment of a match, for the frame and render benchmarks. Start: START
// pressed, the built-in driver at the wheel, the city whole. Busiest: the same with every truck
// at its largest, the rivals gathered in front of the player's truck every second and a half
// (the driver hunts them, so wrecks burst into pieces), and a building in view breaking every
// third of a second, while the driver takes the player through the city (the buildings between
// it and the camera turn see-through).
class ArenaMoment {
 public:
  enum class Moment { Start, Busiest };

  ArenaMoment(Moment moment, bool headless);

  Engine& engine() { return session_->engine(); }
  // One frame of the moment; the busiest keeps its breaks and trucks coming first.
  void frame();

  // What the frame holds: buildings drawn see-through, mesh explosions flying, break-up pieces;
  // and the rivals wrecked so far.
  struct Busyness {
    int see_through = 0;
    int explosions = 0;
    int pieces = 0;
    int wrecks = 0;
  };
  Busyness busyness();

 private:
  void gather_rivals();
  void break_building_in_view();

  Moment moment_;
  std::unique_ptr<app::GameSession> session_;
  long long frame_ = 0;
};

}  // namespace wy::bench
