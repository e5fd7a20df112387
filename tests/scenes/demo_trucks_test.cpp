// The arena's trucks as the scene rigs them: hammers, growth banner and pop-ups, and a drive
// through a row of buildings at the smallest and the largest growth stage.
#include <gtest/gtest.h>

#include "demo_arena.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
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
  EXPECT_EQ(hammer.parent(), &truck);
  EXPECT_EQ(hammer.tag(), names::tags::Hammer);
  EXPECT_TRUE(colliders_off(hammer));
  EXPECT_EQ(physicsoverlap1::_instace.get(), truck.get<physicsoverlap1>());
  EXPECT_NE(physicsoverlap1::_instace->animator.get(), Player::_instance->anim.get()) << "separate machines";
  for (int n = 0; n < 4; ++n) {
    SceneObject& rival_hammer = object(names::objects::rival_hammer[n]);
    EXPECT_EQ(rival_hammer.parent(), &object(names::objects::rival_truck[n]));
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

}  // namespace
}  // namespace wy::test
