// The automatic swings of the player truck and of a rival, found through real sphere queries.
#include "truck/hammer_attack.hpp"

#include <string>

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "rivals/rival_swing.hpp"
#include "rivals/roaming.hpp"
#include "scenes/truck_rigs.hpp"
#include "support/idle_controller.hpp"
#include "support/player_truck.hpp"
#include "truck/truck_control.hpp"

namespace wy {
namespace {

using names::animations::SwordAndShieldSlash0;

// The player's truck at the origin facing +z, and rival 1 far away, standing still on its own
// target with roaming on; each with a solid body and a still arm machine.
class Swings : public ::testing::Test {
 protected:
  void SetUp() override {
    test::register_idle_controller(engine);
    truck = &test::make_player_truck(engine).truck;
    scenes::add_truck_body(*truck);
    player_swing = &test::add_player_swing(engine, *truck);

    rival = &engine.create(names::objects::rival_truck[0]);
    rival->set_tag(names::tags::Enemy);
    rival->set_position({100.0f, 0.56f, 0.0f});
    scenes::add_truck_body(*rival);
    roaming = &rival->add<EnemyScript>();
    roaming->newtarget = 1000.0f;
    roaming->Target = rival->position();
    rival_swing = &rival->add<physicsoverlap>();
    SceneObject& hammer = engine.create(names::objects::rival_hammer[0], rival);
    hammer.set_tag(names::tags::Hammer1);
    hammer.add<RigidBody>().set_kinematic(true);
    rival_swing->animator = hammer.add<Animator>(test::arm_states());
    auto& trigger = hammer.add<BoxCollider>();
    trigger.is_trigger = true;
    trigger.set_enabled(false);
    rival_swing->hammercolide = trigger;
    hammer_solid = &hammer.add<BoxCollider>();
    hammer_solid->set_enabled(false);
  }

  SceneObject& box(const char* tag, const glm::vec3& centre) {
    SceneObject& b = engine.create(std::string("Box ") + tag);
    b.set_tag(tag);
    b.set_position(centre);
    b.add<BoxCollider>();
    return b;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  // Before each of n frames is run, the state it leaves: '#' on, '.' off.
  template <class Probe>
  std::string timeline(int n, Probe on) {
    std::string t;
    for (int i = 0; i < n; ++i) {
      frames(1);
      t += on() ? '#' : '.';
    }
    return t;
  }
  bool hammer_on() const { return rival_swing->hammercolide->enabled() && hammer_solid->enabled(); }
  bool hammer_off() const { return !rival_swing->hammercolide->enabled() && !hammer_solid->enabled(); }

  Engine engine{SceneList{}};
  SceneObject* truck = nullptr;
  physicsoverlap1* player_swing = nullptr;
  SceneObject* rival = nullptr;
  EnemyScript* roaming = nullptr;
  physicsoverlap* rival_swing = nullptr;
  BoxCollider* hammer_solid = nullptr;
};

TEST_F(Swings, PlayerSwingsAtBuildingsAndRivalsWithin3UnitsOfItsPosition) {
  const struct {
    const char* tag;
    float gap;  // from the truck's position to the box's nearest face, sideways
    bool swings;
  } cases[] = {
      {names::tags::hurdles, 2.95f, true}, {names::tags::Enemy, 2.95f, true},   {names::tags::hurdles, 3.1f, false},
      {names::tags::Enemy, 3.1f, false},   {names::tags::Hammer1, 1.5f, false}, {names::tags::Player, 1.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.gap));
    player_swing->animator->play("Rest");
    SceneObject& target = box(c.tag, {c.gap + 1.0f, 0.5f, 0.0f});
    target.get<BoxCollider>()->size = glm::vec3(2.0f, 1.0f, 2.0f);
    frames(1);
    EXPECT_EQ(player_swing->animator->state(), c.swings ? SwordAndShieldSlash0 : "Rest");
    EXPECT_EQ(player_swing->hit.size(), c.gap < 3.0f ? 2u : 1u) << "its own body and the box";
    engine.destroy(target);
    frames(1);
  }
}

TEST_F(Swings, RivalFacesABuildingAndOpensItsHammer2SecondsLaterFor0_7Seconds) {
  SceneObject& building = box(names::tags::hurdles, rival->position() + glm::vec3(3.0f, 0.0f, 0.0f));
  frames(1);
  EXPECT_NEAR(rival->forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(rival_swing->animator->state(), SwordAndShieldSlash0);
  EXPECT_TRUE(roaming->enabled()) << "a building does not halt it";
  engine.destroy(building);  // one frame in range: one window
  const std::string t = timeline(180, [&] { return hammer_on(); });
  EXPECT_EQ(t, std::string(119, '.') + std::string(42, '#') + std::string(19, '.'));
  EXPECT_TRUE(hammer_off());
}

TEST_F(Swings, PlayerTruckWithin4UnitsHaltsTheRivalFor2Seconds) {
  truck->set_position(rival->position() + glm::vec3(0.0f, 0.0f, -6.0f));  // faces 1.8 apart
  frames(1);
  EXPECT_FALSE(roaming->enabled());
  EXPECT_NEAR(rival->forward().z, -1.0f, 1e-2f);
  truck->set_position({0.0f, Player::kGroundHeight, 0.0f});
  const std::string t = timeline(150, [&] { return roaming->enabled(); });
  EXPECT_EQ(t, std::string(119, '.') + std::string(31, '#'));
  frames(20);
  EXPECT_TRUE(hammer_off()) << "its hammer window has closed";
}

TEST_F(Swings, EachColliderInRangeStartsAWindowOfItsOwn) {
  SceneObject& building = engine.create("Tower");
  building.set_tag(names::tags::hurdles);
  building.set_position(rival->position() + glm::vec3(3.0f, 0.0f, 0.0f));
  for (const float y : {0.0f, 1.0f, 2.0f}) building.add<BoxCollider>().center = {0.0f, y, 0.0f};
  frames(1);
  EXPECT_EQ(engine.running_sequences(), 3u);
  engine.destroy(building);
  frames(1);
  EXPECT_EQ(engine.running_sequences(), 3u) << "windows outlive what started them";
}

TEST_F(Swings, APlayerTruckThatStaysTenSecondsHaltsTheRivalForTheFirstTwoOnly) {
  // The rival heads away along +z; the truck follows 5 units behind it (faces 0.8 apart).
  roaming->Target = rival->position() + glm::vec3(0.0f, 0.0f, 1000.0f);
  std::string moved;
  for (int frame = 0; frame < 600; ++frame) {
    truck->set_position(rival->position() + glm::vec3(0.0f, 0.0f, -5.0f));
    const float z = rival->position().z;
    frames(1);
    moved += rival->position().z > z ? '>' : '.';
    ASSERT_NEAR(rival->forward().z, -1.0f, 1e-2f) << "faces the truck, frame " << frame;
  }
  // It steps once before its first query, then stands until the first halt ends; from then on
  // each halt's end lets it take one step before the next query stops it again.
  EXPECT_EQ(moved, ">" + std::string(120, '.') + std::string(479, '>'));
  truck->set_position({0.0f, Player::kGroundHeight, 0.0f});
  frames(130);
  EXPECT_TRUE(roaming->enabled());
}

TEST_F(Swings, BetweenThreeAndFourUnitsOnlyTheRivalSwings) {
  // Sideways, nearest faces 3.5 units from the other truck's position.
  rival->set_position({4.5f, 0.56f, 0.0f});
  roaming->Target = rival->position();
  frames(1);
  EXPECT_FALSE(roaming->enabled()) << "the rival halts";
  EXPECT_EQ(rival_swing->animator->state(), SwordAndShieldSlash0);
  EXPECT_EQ(player_swing->animator->state(), "Rest") << "the player's truck does not swing";
}

TEST_F(Swings, ARivalWreckedDuringAHaltOrAWindowComesBackRoamingWithItsHammerOff) {
  truck->set_position(rival->position() + glm::vec3(0.0f, 0.0f, -6.0f));
  frames(1);
  truck->set_position({0.0f, Player::kGroundHeight, 0.0f});
  frames(60);
  rival->set_active(false);  // wrecked during the halt
  rival->set_active(true);
  EXPECT_TRUE(roaming->enabled());
  EXPECT_TRUE(hammer_off());

  SceneObject& building = box(names::tags::hurdles, rival->position() + glm::vec3(3.0f, 0.0f, 0.0f));
  frames(1);
  engine.destroy(building);
  frames(125);
  ASSERT_TRUE(hammer_on());
  rival->set_active(false);  // wrecked while its hammer is open
  rival->set_active(true);
  EXPECT_TRUE(hammer_off());
  EXPECT_TRUE(roaming->enabled());
  frames(60);
  EXPECT_TRUE(hammer_off()) << "the window ended with the wreck";
}

TEST_F(Swings, RivalWreckedOutsideAHaltKeepsItsRoamingAsItWas) {
  roaming->set_enabled(false);  // before the start button
  frames(1);
  rival->set_active(false);
  rival->set_active(true);
  EXPECT_FALSE(roaming->enabled());
}

}  // namespace
}  // namespace wy
