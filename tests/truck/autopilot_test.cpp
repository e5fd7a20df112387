// The built-in driver's steering: the stick it would hold for a target in each direction.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "destruction/buildings.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/joystick.hpp"
#include "support/idle_controller.hpp"
#include "truck/autopilot.hpp"

namespace wy {
namespace {

TEST(Autopilot, SteersTowardTheTargetWithTheStickNeverLongerThanOne) {
  struct Case {
    const char* what;
    glm::vec3 forward;
    glm::vec3 direction;
    glm::vec2 stick;
  };
  const float slow = Autopilot::kTurningSpeed;
  const glm::vec2 hard_right = glm::normalize(glm::vec2(1.0f, slow));
  const Case cases[] = {
      {"straight ahead", {0, 0, 1}, {0, 0, 10}, {0.0f, 1.0f}},
      {"ahead and above: height does not count", {0, 0, 1}, {0, 30, 10}, {0.0f, 1.0f}},
      {"a little right", {0, 0, 1}, {std::tan(glm::radians(22.5f)), 0, 1}, glm::normalize(glm::vec2(0.5f, 1.0f))},
      {"right angle right (+x from +z)", {0, 0, 1}, {5, 0, 0}, hard_right},
      {"right angle left", {0, 0, 1}, {-5, 0, 0}, {-hard_right.x, hard_right.y}},
      {"facing +x, target at -z is to the right", {1, 0, 0}, {0, 0, -3}, hard_right},
      {"on top of it: let go", {0, 0, 1}, {0, 0, 0}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec2 stick = Autopilot::steer(c.forward, c.direction);
    EXPECT_NEAR(stick.x, c.stick.x, 1e-5f);
    EXPECT_NEAR(stick.y, c.stick.y, 1e-5f);
    EXPECT_LE(glm::length(stick), 1.0f + 1e-6f);
  }
}

// A large building whose gate is still closed cannot be broken: the driver heads for the
// farther house instead of stopping on the tower.
TEST(Autopilot, PassesOverALargeBuildingUntilItsGateOpens) {
  Engine engine{SceneList{}};
  SceneObject& truck = engine.create("Truck1");
  SceneObject& tower = engine.create("Tower");
  tower.set_tag(names::tags::hurdles);
  tower.set_position({0.0f, 0.0f, 10.0f});     // straight ahead, nearest
  tower.add<Explosion2>().set_enabled(false);  // its gate stays as it starts: closed
  SceneObject& house = engine.create("House");
  house.set_tag(names::tags::hurdles);
  house.set_position({20.0f, 0.0f, 0.0f});  // to the right, farther
  auto& driver = engine.create("Autopilot").add<Autopilot>();
  driver.truck = truck;

  engine.run_frame();
  EXPECT_GT(joystick_values().horizontal, 0.5f);

  // At 300 points the gate opens and the tower, nearest, is the target again.
  test::register_idle_controller(engine).score = Explosion2::kGateScore;
  tower.get<Explosion2>()->set_enabled(true);
  for (int frame = 0; frame < 40; ++frame) engine.run_frame();
  EXPECT_FALSE(tower.get<Explosion2>()->gate_closed());
  EXPECT_NEAR(joystick_values().horizontal, 0.0f, 1e-6f);
}

// Switched off, the driver lets go of the stick it held, and leaves alone one it never took
// (the arena switches its fresh driver off while the player's values must stay).
TEST(Autopilot, LetsGoOfTheStickOnlyIfItSteered) {
  for (const bool steered : {false, true}) {
    SCOPED_TRACE(steered ? "steered" : "never steered");
    Engine engine{SceneList{}};
    auto& driver = engine.create("Autopilot").add<Autopilot>();
    driver.truck = engine.create("Truck1");
    driver.set_enabled(false);
    joystick_values() = {0.5f, 0.5f};
    driver.set_enabled(true);
    if (steered) engine.run_frame();
    driver.set_enabled(false);
    const glm::vec2 left(joystick_values().horizontal, joystick_values().vertical);
    EXPECT_EQ(left, steered ? glm::vec2(0.0f) : glm::vec2(0.5f));
  }
}

TEST(Autopilot, HeadsForItsTargetBentAwayFromTheRivalsThatLeadIt) {
  struct Case {
    const char* what;
    glm::vec3 target;
    std::vector<glm::vec3> dangers;
    glm::vec3 way;  // normalised, in the ground plane
  };
  const glm::vec3 here{10.0f, 0.5f, 10.0f};
  const float r = Autopilot::kDangerRadius;
  const Case cases[] = {
      {"no danger: straight at the target, height left out", {10, 30, 40}, {}, {0, 0, 1}},
      {"a danger out of reach changes nothing", {10, 0, 40}, {{10, 0, 10 - r - 0.1f}}, {0, 0, 1}},
      // At distance d the push is (2 (1 - d / r) + 1) times the target's pull.
      {"a danger behind, at half reach, pushes on toward the target", {10, 0, 40}, {{10, 0, 10 - r / 2}}, {0, 0, 1}},
      {"a danger to the left at half reach bends the way right",
       {10, 0, 40},
       {{10 - r / 2, 0, 10}},
       glm::normalize(glm::vec3(2.0f, 0, 1))},
      {"a danger on the way, near, turns it back", {10, 0, 40}, {{10, 0, 12}}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 way = Autopilot::heading(here, {0, 0, 1}, &c.target, c.dangers);
    EXPECT_NEAR(way.x, c.way.x, 1e-5f);
    EXPECT_NEAR(way.y, 0.0f, 1e-6f);
    EXPECT_NEAR(way.z, c.way.z, 1e-5f);
  }
  const glm::vec3 on = Autopilot::heading(here, {1, 0, 0}, nullptr, {});
  EXPECT_NEAR(on.x, 1.0f, 1e-6f) << "no target: on along the truck's forward";
}

// The driver in a bare scene with a match controller: a rival it leads, nearer than its hunt
// radius, comes before a building; a rival that leads it is fled.
class AutopilotAmongRivals : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.player = truck;
    manager.enemy1 = rival;
    rival.set_tag(names::tags::Enemy);
    house.set_tag(names::tags::hurdles);
    driver.truck = truck;
  }
  // Frames in which the truck creeps backward, enough headway that the driver never counts
  // itself stuck.
  void frames(int n, const glm::vec3& rival_from_truck = glm::vec3(0.0f)) {
    for (int i = 0; i < n; ++i) {
      truck.set_position(truck.position() - glm::vec3(0.0f, 0.0f, 0.02f));
      if (rival_from_truck != glm::vec3(0.0f)) rival.set_position(truck.position() + rival_from_truck);
      engine.run_frame();
    }
  }

  Engine engine{SceneList{}};
  scoremanager& manager = test::register_idle_controller(engine);  // only its scores and references
  SceneObject& truck = engine.create("Truck1");
  SceneObject& rival = engine.create("Rival");
  SceneObject& house = engine.create("House");
  Autopilot& driver = engine.create("Autopilot").add<Autopilot>();
};

TEST_F(AutopilotAmongRivals, HuntsARivalItLeadsAndFleesOneThatLeadsIt) {
  house.set_position({0.0f, 0.0f, 10.0f});  // straight ahead
  rival.set_position({20.0f, 0.0f, 0.0f});  // to the right, farther
  manager.score = 100;
  manager.enemy1score = 90;
  frames(1);
  EXPECT_GT(joystick_values().horizontal, 0.5f) << "led by 10 points: the rival is hunted";

  manager.enemy1score = 100;
  frames(40);
  EXPECT_NEAR(joystick_values().horizontal, 0.0f, 1e-6f) << "level: no wreck either way, the house it is";

  // On the way to the house, near.
  manager.enemy1score = 120;
  frames(40, {1.0f, 0.0f, 6.0f});
  EXPECT_LT(joystick_values().vertical, Autopilot::kTurningSpeed + 1e-6f) << "it turns away, slowing";
  EXPECT_LT(joystick_values().horizontal, -0.5f) << "away from the rival on its right";

  rival.set_position({200.0f, 0.0f, 0.0f});
  manager.enemy1score = 0;
  frames(40);
  EXPECT_NEAR(joystick_values().horizontal, 0.0f, 1e-6f) << "led but beyond the hunt radius: the house";
}

// A chase that wrecks nothing (a rival it cannot reach) is dropped for the buildings.
TEST_F(AutopilotAmongRivals, GivesUpAChaseThatGoesOnTooLong) {
  house.set_position({0.0f, 0.0f, 10.0f});
  rival.set_position({20.0f, 0.0f, 0.0f});
  manager.score = 100;
  frames(1);
  EXPECT_GT(joystick_values().horizontal, 0.5f);
  // The rival keeps out of reach all along.
  frames(static_cast<int>((Autopilot::kHuntSeconds + 2 * Autopilot::kRetargetSeconds) * 60.0), {20.0f, 0.0f, 0.0f});
  const glm::vec3 to_house = house.position() - truck.position();
  const glm::vec2 stick = Autopilot::steer(truck.forward(), to_house);
  EXPECT_NEAR(joystick_values().horizontal, stick.x, 1e-5f) << "heading for the house";
}

// A rival just wrecked is back at its spawn point; the driver does not wait there to wreck it
// again, but leaves it alone for a while.
TEST_F(AutopilotAmongRivals, LeavesAJustWreckedRivalAlone) {
  house.set_position({0.0f, 0.0f, 10.0f});
  rival.set_position({20.0f, 0.0f, 0.0f});
  manager.score = 100;
  frames(1);
  EXPECT_GT(joystick_values().horizontal, 0.5f);
  MatchTally::of(engine).rival_wrecked(1);
  frames(static_cast<int>(Autopilot::kRetargetSeconds * 60.0) + 1);
  EXPECT_NEAR(joystick_values().horizontal, Autopilot::steer(truck.forward(), house.position() - truck.position()).x,
              1e-5f)
      << "heading for the house";
  frames(static_cast<int>(Autopilot::kSpareSeconds * 60.0));
  EXPECT_GT(joystick_values().horizontal, 0.5f) << "hunted again";
}

}  // namespace
}  // namespace wy
