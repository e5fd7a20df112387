// The arena's trucks as the scene rigs them: hammers, growth banner and pop-ups, and a drive
// through a row of buildings at the smallest and the largest growth stage, and their footing
// at every scale.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>

#include "demo_arena.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "scenes/process_state.hpp"
#include "scenes/scene_list.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {
namespace {

class DemoTrucks : public DemoArena {
 protected:
  static bool colliders_off(const SceneObject& o) {
    int colliders = 0;
    for (const auto& c : o.components())
      if (auto* collider = dynamic_cast<const Collider*>(c.get())) {
        ++colliders;
        if (collider->enabled()) return false;
      }
    return colliders > 0;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
};

TEST_F(DemoTrucks, EveryHammerIsAnObjectOfItsOwnWithItsTagAndItsCollidersOff) {
  SceneObject& truck = object("Truck1");
  SceneObject& hammer = object("Hammer");
  EXPECT_EQ(hammer.parent()->parent(), &truck) << "on the truck's model";
  EXPECT_EQ(hammer.tag(), names::tags::Hammer);
  EXPECT_TRUE(colliders_off(hammer));
  EXPECT_EQ(physicsoverlap1::_instace.get(), truck.get<physicsoverlap1>());
  EXPECT_NE(physicsoverlap1::_instace->animator.get(), Player::_instance->anim.get()) << "separate machines";
  for (int n = 0; n < 4; ++n) {
    SceneObject& rival_hammer = object(names::objects::rival_hammer[n]);
    EXPECT_EQ(rival_hammer.parent()->parent(), &object(names::objects::rival_truck[n]));
    EXPECT_EQ(rival_hammer.tag(), names::tags::Hammer1);
    EXPECT_TRUE(colliders_off(rival_hammer));
  }
  for (const char* name :
       {"sizeimage", "scoreimage", "scoreimagemediam", "scoreimagelarge", "scoreimage1", "Destroyimage"}) {
    EXPECT_FALSE(object(name).active_self()) << name;
    EXPECT_EQ(object(name).parent(), &object("Canvas")) << name;
  }
}

// Up the street from the start, then left along a row of houses and shops to the wall.
TEST_F(DemoTrucks, TheTruckBreaksItsWayAlongARowOfBuildingsAtTheSmallestAndTheLargestStage) {
  for (const bool grown : {false, true}) {
    SCOPED_TRACE(grown ? "scale 4.8" : "scale 1");
    scenes::reset_process_state();
    engine.load_scene_now(names::scenes::Demo);
    frames(1);
    scoremanager& controller = *scoremanager::_instance;
    if (grown) {
      controller.Addacore(600);
      frames(19);
      ASSERT_FLOAT_EQ(object("Truck1").local_scale().x, 4.8f);
    }
    const int before = controller.score;
    const struct {
      float h, v;
      int steps;
    } route[] = {{0.0f, 1.0f, 56}, {-1.0f, 0.0f, 30}, {0.0f, 1.0f, 400}};
    for (const auto& leg : route) {
      HVal = leg.h;
      Vval = leg.v;
      frames(leg.steps);
    }
    EXPECT_GE(controller.score - before, 50) << "buildings broken along the row";
  }
}

// The lowest point of the truck's drawn body, in world space.
float lowest_wheel(const SceneObject& truck) {
  const SceneObject& body = *truck.children().front()->children().front();
  const glm::mat4 to_world = body.world_matrix();
  float lowest = std::numeric_limits<float>::max();
  for (const glm::vec3& p : body.get<MeshRenderer>()->mesh->positions)
    lowest = std::min(lowest, (to_world * glm::vec4(p, 1.0f)).y);
  return lowest;
}

// Each truck grows through the scores that grow it; after each stage its wheels and its solid
// body stand on the ground, and the body is as tall as its model scaled by the stage.
TEST_F(DemoTrucks, EveryTruckStandsOnTheGroundAtEveryGrowthScale) {
  scoremanager& controller = *scoremanager::_instance;
  const struct {
    const char* truck;
    int points;  // credited before the check
    float scale;
  } stages[] = {
      {"Truck1", 0, 1.0f},
      {"Truck1", 70, 2.0f},
      {"Truck1", 130, 3.0f},
      {"Truck1", 200, 4.0f},
      {"Truck1", 200, 4.8f},
      {names::objects::rival_truck[1], 0, 1.0f},
      {names::objects::rival_truck[1], 20, 2.2f},
      {names::objects::rival_truck[1], 130, 3.2f},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(std::string(stage.truck) + " at " + std::to_string(stage.scale));
    SceneObject& truck = object(stage.truck);
    if (truck.tag() == names::tags::Player) {
      controller.Addacore(stage.points);
    } else if (stage.points > 0) {
      controller.Enemy2(stage.points);
    }
    frames(40);  // the stage's delay and the squash that follows it
    ASSERT_FLOAT_EQ(truck.local_scale().y, stage.scale);
    EXPECT_NEAR(lowest_wheel(truck), 0.0f, 0.01f);
    const ColliderGeometry body = truck.get<BoxCollider>()->geometry();
    EXPECT_NEAR(body.position.y - body.half_extents.y, 0.0f, 0.01f) << "the solid body stands on the ground";
    EXPECT_GT(body.half_extents.y * 2.0f, 1.4f * stage.scale) << "and grows with the model";
  }
}

}  // namespace
}  // namespace wy::test
