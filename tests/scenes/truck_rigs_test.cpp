// The trucks' hammer rigs: the swing clips sweep the hammer's own body through what stands in
// front of the truck, and the contacts come from the physics.
#include "scenes/truck_rigs.hpp"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "rivals/roaming.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/scene_models.hpp"
#include "support/idle_controller.hpp"
#include "support/player_truck.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy {
namespace {

// Counts the contacts its object gets from hammers, by kind.
class HammerHits : public Component {
 public:
  int collisions = 0;
  int triggers = 0;
  // Set by solid collisions only; a trigger contact leaves it as it was, and it stays empty until
  // the first collision.
  std::string last_hammer;

  void on_collision_enter(const Collision& c) override {
    // Contacts with anything but a hammer, such as a truck's body, must not count, or the exact
    // totals the tests expect would be off.
    if (!is_hammer(*c.other_object)) return;
    ++collisions;
    last_hammer = c.other_object->name();
  }
  void on_trigger_enter(Collider& other) override {
    if (is_hammer(other.object())) ++triggers;
  }

 private:
  static bool is_hammer(const SceneObject& o) {
    return o.tag() == names::tags::Hammer || o.tag() == names::tags::Hammer1;
  }
};

// The player's truck at the origin facing +z, rigged as the arena rigs it.
class HammerRig : public ::testing::Test {
 protected:
  void SetUp() override {
    test::register_idle_controller(engine);
    const test::PlayerTruck rig = test::make_player_truck(engine);
    truck = &rig.truck;
    player = &rig.player;
    models::add_truck_model(engine, *truck, 0, models::palette::kPlayerPaint);
    scenes::add_truck_body(*truck);
    scenes::add_player_hammer(*truck);
    hammer = engine.find("Hammer");
    arm = hammer->get<Animator>();
    // Counting the clip's own event lets strike() wait for finished strikes instead of a guessed
    // number of frames.
    arm->bind_event("collideoff", [this] { ++strikes; });
  }

  // A target standing on the ground, centred on the truck's axis, that trucks drive into.
  HammerHits& target(const glm::vec3& size, float near_face_z) {
    SceneObject& t = engine.create("Target");
    t.set_tag(names::tags::hurdles);
    // Places the box so that its near face, not its centre, is at the given z, whatever its depth.
    // With a depth of 4.2, a face at 2.9 gives a centre at 5.0, and a face at -2.9 gives -5.0, so
    // the box extends away from the truck on either side.
    const float centre_z = near_face_z + (near_face_z >= 0.0f ? size.z : -size.z) * 0.5f;
    t.set_position({0.0f, size.y * 0.5f, centre_z});
    auto& box = t.add<BoxCollider>();
    box.size = size;
    box.blocks_trucks = false;
    return t.add<HammerHits>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  // Runs until n more strikes have ended (the hammer switched off again), or 10 s.
  void strike(int n) {
    // The goal is relative to the running count, which is not cleared between calls, so a test can
    // call this once per scale.
    const int until = strikes + n;
    for (int i = 0; i < 600 && strikes < until; ++i) engine.run_frame();
    ASSERT_EQ(strikes, until) << "the truck swings";
  }

  Engine engine{SceneList{}};
  SceneObject* truck = nullptr;
  Player* player = nullptr;
  SceneObject* hammer = nullptr;
  Animator* arm = nullptr;
  int strikes = 0;
};

constexpr glm::vec3 kRivalSized{2.0f, 1.5f, 4.2f};
constexpr glm::vec3 kHouseSized{6.0f, 5.0f, 6.0f};
constexpr float kGrowthScales[] = {1.0f, 2.0f, 3.0f, 4.0f, 4.8f};

// The hammer has three colliders, yet a swing must count as one collision, so three strikes give
// exactly 3. The near face stays at 2.9 while the truck grows from 1 to 4.8.
TEST_F(HammerRig, EverySwingHitsATargetJustInsideTheSwingReachOnceAtEveryScale) {
  for (const glm::vec3& size : {kRivalSized, kHouseSized}) {
    for (const float scale : kGrowthScales) {
      SCOPED_TRACE("target " + std::to_string(size.y) + " high, truck scale " + std::to_string(scale));
      truck->set_local_scale(scale);
      HammerHits& hits = target(size, 2.9f);
      strike(3);
      EXPECT_EQ(hits.collisions, 3) << "one collision per swing";
      EXPECT_EQ(hits.last_hammer, "Hammer");
      engine.destroy(hits.object());
      frames(60);  // the last swing ends with nothing in reach
    }
  }
}

TEST_F(HammerRig, ATargetBehindTheTruckIsSwungAtButNeverTouched) {
  for (const float scale : {1.0f, 4.8f}) {
    SCOPED_TRACE(scale);
    truck->set_local_scale(scale);
    HammerHits& hits = target(kRivalSized, -2.9f);
    // Waiting for three finished strikes shows that the truck did swing, so the zero below cannot
    // come from an idle hammer.
    strike(3);
    EXPECT_EQ(hits.collisions, 0);
    engine.destroy(hits.object());
    // 60 frames are 1 s, longer than the 0.6 s clip, so a swing under way ends before the scale
    // changes and the next target appears.
    frames(60);
  }
}

TEST_F(HammerRig, TheHammerIsSolidOnlyDuringTheStrike) {
  target(kRivalSized, 2.9f);
  std::string solid;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    // One character per frame, '#' while the head is solid, so the whole time course is compared
    // as one string.
    solid += player->collider->enabled() ? '#' : '.';
    EXPECT_EQ(player->collider2->enabled(), player->collider->enabled());
    EXPECT_EQ(player->collider3->enabled(), player->collider->enabled());
  }
  // The swing starts on frame 0: strike from 0.1 s to 0.35 s, rest until the clip ends at 0.6 s.
  EXPECT_EQ(solid.substr(0, 22), std::string(5, '.') + std::string(15, '#') + std::string(2, '.'));
}

TEST_F(HammerRig, AtTheLargestScaleTheHeadMovesLessThanItsThicknessInAStep) {
  truck->set_local_scale(4.8f);
  target(kRivalSized, 2.9f);
  Collider& head = *player->collider;
  float largest_step = 0.0f;
  // Starts far above any real extent, so the first enabled frame replaces it.
  float thinnest = 1e9f;
  glm::vec3 last{0.0f};
  bool was_on = false;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    if (!head.enabled()) {
      // Forgetting the last position here keeps the jump from the end of one strike to the start
      // of the next out of the largest step.
      was_on = false;
      continue;
    }
    const ColliderGeometry g = head.geometry();
    thinnest = std::min({thinnest, g.half_extents.x, g.half_extents.y, g.half_extents.z});
    if (was_on) largest_step = std::max(largest_step, glm::length(g.position - last));
    last = g.position;
    was_on = true;
  }
  // Without a measured step the value would still be 0 and the comparison below would pass for
  // nothing.
  ASSERT_GT(largest_step, 0.0f);
  // The extents are halves, so twice the smallest is the head's full thickness. A longer step
  // could carry the head past a thin target between two steps.
  EXPECT_LT(largest_step, 2.0f * thinnest);
}

TEST_F(HammerRig, AThrowPlaysOnTheArmAndTheDriveMachinesIdleDoesNotCutIt) {
  frames(1);  // the swing registers on its first frame
  player->Hammerthrow();
  // The throw must still be playing after 30 frames, 0.5 s, and be over after 15 more, at 0.75 s.
  frames(30);
  EXPECT_EQ(arm->state(), names::animations::SwordAndShieldSlash);
  EXPECT_TRUE(arm->playing());
  EXPECT_EQ(player->anim->state(), "Idle");
  frames(15);
  EXPECT_FALSE(arm->playing()) << "the clip ran to its end";
}

TEST_F(HammerRig, GrowthSquashesTheBodyWhileTheTruckKeepsItsExactScale) {
  SceneObject& body = *engine.find("Body");
  frames(1);
  truck->set_local_scale(2.0f);
  float flattest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    flattest = std::min(flattest, body.local_scale().y);
    // Checked on every frame, because the squash belongs on the child Body; on the truck itself it
    // would also change the hammer's size and reach.
    ASSERT_EQ(truck->local_scale(), glm::vec3(2.0f));
  }
  EXPECT_LT(flattest, 0.9f);
  EXPECT_EQ(body.local_scale(), glm::vec3(1.0f)) << "settled again";
}

TEST_F(HammerRig, ARivalsHammerStrikesWithItsTriggerAndItsSolidHeadInItsWindow) {
  SceneObject& rival = engine.create(names::objects::rival_truck[2]);
  rival.set_tag(names::tags::Enemy);
  // Far to the side of the player's truck at the origin, so that truck's hammer cannot reach the
  // building and add to its counts.
  rival.set_position({60.0f, 0.56f, 0.0f});
  models::add_truck_model(engine, rival, 0, models::palette::kRivalPaint[2]);
  auto& roaming = rival.add<EnemyScript>();
  roaming.newtarget = 1000.0f;
  // The target is the spot where the rival already stands, so it has nowhere to drive and the gap
  // to the building stays as set.
  roaming.Target = rival.position();
  scenes::add_rival_body_and_hammer(rival, 2);
  SceneObject& rival_hammer = *engine.find("Hammer 3");
  EXPECT_EQ(rival_hammer.parent()->parent(), &rival);
  EXPECT_EQ(rival_hammer.tag(), names::tags::Hammer1);

  SceneObject& building = engine.create("Building");
  building.set_tag(names::tags::hurdles);
  // The box is 6 deep, so its centre at z 5.1 puts the near face at 2.1; half its height of 5 puts
  // its base at 0.
  building.set_position({60.0f, 2.5f, 2.1f + 3.0f});  // its face 0.9 units ahead of the rival's bumper
  auto& box = building.add<BoxCollider>();
  box.size = kHouseSized;
  box.blocks_trucks = false;
  auto& hits = building.add<HammerHits>();
  // 119 frames are just under 2 s, so this looks at the last moment before the window may open.
  // The 42 frames after it bring the total to 161, about 2.7 s.
  frames(119);
  EXPECT_EQ(hits.triggers + hits.collisions, 0) << "shut until 2 s after the first swing";
  frames(42);
  EXPECT_GE(hits.triggers, 1);
  EXPECT_GE(hits.collisions, 1);
  EXPECT_EQ(hits.last_hammer, "Hammer 3");
}

}  // namespace
}  // namespace wy
