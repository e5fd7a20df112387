// The built-in driver's steering: the stick it would hold for a target in each direction.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "destruction/buildings.hpp"
#include "match/match_controller.hpp"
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

}  // namespace
}  // namespace wy
