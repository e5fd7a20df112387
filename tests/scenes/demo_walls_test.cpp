// The arena's walls hold every truck, whatever its size, speed or heading.
#include <algorithm>

#include <gtest/gtest.h>

#include "demo_arena.hpp"
#include "match/match_controller.hpp"
#include "platform/physics/collider.hpp"
#include "rivals/roaming.hpp"
#include "scenes/models/arena_models.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {
namespace {

// A rival moves in its every-frame step, after the frame's physics step: at the end of a frame
// it may stand one roaming step (0.15) in, until the next step pushes it out.
constexpr float kOneStep = 0.16f;

class DemoWalls : public DemoArena {
 protected:
  // How far the truck's body reaches past the nearest wall line (negative: clear of all four).
  static float past_walls(const SceneObject& truck) {
    const ColliderGeometry g = truck.get<BoxCollider>()->geometry();
    const auto& a = models::kArena;
    float farthest = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
      const glm::vec3 p = g.position + g.rotation * (g.half_extents * sign);
      farthest = std::max({farthest, a.min_x - p.x, p.x - a.max_x, a.min_z - p.z, p.z - a.max_z});
    }
    return farthest;
  }
  float worst_over(const SceneObject& truck, int frames) {
    float worst = -1e9f;
    for (int i = 0; i < frames; ++i) {
      engine.run_frame();
      worst = std::max(worst, past_walls(truck));
    }
    return worst;
  }
};

struct Side {
  const char* name;
  glm::vec3 inward;  // from that wall into the arena
};

constexpr Side kSides[] = {{"South", {0.0f, 0.0f, 1.0f}},
                           {"North", {0.0f, 0.0f, -1.0f}},
                           {"West", {1.0f, 0.0f, 0.0f}},
                           {"East", {-1.0f, 0.0f, 0.0f}}};

glm::vec3 wall_point(const Side& side) {
  const auto& a = models::kArena;
  const glm::vec3 centre{(a.min_x + a.max_x) * 0.5f, 0.0f, (a.min_z + a.max_z) * 0.5f};
  const glm::vec3 half{(a.max_x - a.min_x) * 0.5f, 0.0f, (a.max_z - a.min_z) * 0.5f};
  return centre - side.inward * glm::dot(glm::abs(side.inward), half);
}

// A rival at its largest, alongside a wall, turns at once toward a target beyond it (as its
// roaming does every few seconds) and heads there: its nose swings deep into the wall, and it
// presses on, but its body never gets past the wall's line.
TEST_F(DemoWalls, AGrownRivalTurningIntoAWallStaysInside) {
  scoremanager::_instance->rival_score(2) = 200;
  engine.run_frame();
  SceneObject& rival = object(names::objects::rival_truck[2]);
  ASSERT_FLOAT_EQ(rival.local_scale().x, 3.2f);
  auto& roaming = *rival.get<EnemyScript>();
  for (const Side& side : kSides) {
    SCOPED_TRACE(side.name);
    const glm::vec3 along{side.inward.z, 0.0f, side.inward.x};
    const glm::vec3 start = wall_point(side) + side.inward * 3.6f + glm::vec3(0.0f, rival.position().y, 0.0f);
    rival.set_position(start);
    rival.look_at(start + along);
    engine.run_frame();
    ASSERT_LE(past_walls(rival), 0.05f) << "it starts inside";
    roaming.Target = start - side.inward * 40.0f + along * 20.0f;
    roaming.timer = 0.0f;
    rival.look_at(roaming.Target);
    roaming.set_enabled(true);
    EXPECT_LE(worst_over(rival, 150), kOneStep);
    roaming.set_enabled(false);
  }
}

// The player's truck at its largest drives at full stick into each wall, turning as it goes.
TEST_F(DemoWalls, TheLargestPlayerTruckDrivingIntoAWallStaysInside) {
  scoremanager::_instance->Addacore(600);
  for (int i = 0; i < 20; ++i) engine.run_frame();
  SceneObject& truck = object("Truck1");
  ASSERT_FLOAT_EQ(truck.local_scale().x, 4.8f);
  for (const Side& side : kSides) {
    SCOPED_TRACE(side.name);
    truck.set_position(wall_point(side) + side.inward * 30.0f + glm::vec3(0.0f, truck.position().y, 0.0f));
    truck.look_at(truck.position() - side.inward + glm::vec3(side.inward.z, 0.0f, side.inward.x) * 0.5f);
    HVal = 0.3f;
    Vval = 1.0f;
    EXPECT_LE(worst_over(truck, 240), 0.05f);
  }
  HVal = 0.0f;
  Vval = 0.0f;
}

}  // namespace
}  // namespace wy::test
