// Driving the player's truck from the joystick values.
#include "truck/truck_control.hpp"

#include <gtest/gtest.h>

#include "match/countdown.hpp"
#include "platform/core/engine.hpp"
#include "support/idle_controller.hpp"
#include "support/player_truck.hpp"

namespace wy {
namespace {

// Distance covered per physics step at full stick, not per second: four steps forward move the
// truck 4 × 0.25 = 1.0.
constexpr float kMoveSpeed = 0.25f;
// Degrees turned per physics step at full stick, so 30 steps make a quarter turn.
constexpr float kRotateSpeed = 3.0f;

// Runs one truck in its own engine. The tests set the stick, run frames and then read the truck's
// transform and animator, with one physics step falling in each frame at the engine's default
// rate.
class Driving : public ::testing::Test {
 protected:
  void SetUp() override {
    test::register_idle_controller(engine);
    // The rig only holds references, so the addresses taken from it stay usable after this local
    // is gone, for as long as the engine keeps the objects.
    const test::PlayerTruck rig = test::make_player_truck(engine, {40.0f, 0.56f, 0.0f});
    truck = &rig.truck;
    animator = &rig.drive;
    player = &rig.player;
    player->moveSpeed = kMoveSpeed;
    player->RotateSpeed = kRotateSpeed;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  // Writes variables that live outside the engine, so the values hold over all following frames
  // until something writes them again.
  void stick(float h, float v) { HVal = h, Vval = v; }

  Engine engine{SceneList{}};
  SceneObject* truck = nullptr;
  Animator* animator = nullptr;
  Player* player = nullptr;
};

TEST_F(Driving, SameDistancePerSecondOfGameTimeAtAnyFrameRate) {
  std::vector<float> distances;
  for (const int rate : {30, 60, 144}) {
    // A fresh engine per rate starts game time and the truck's position from zero, which makes the
    // three distances comparable.
    Engine engine_at_rate{SceneList{}};
    engine_at_rate.set_target_frame_rate(rate);
    test::register_idle_controller(engine_at_rate);
    const test::PlayerTruck rig = test::make_player_truck(engine_at_rate, glm::vec3(0.0f));
    SceneObject& t = rig.truck;
    Player& p = rig.player;
    p.moveSpeed = kMoveSpeed;
    stick(0.0f, 1.0f);
    // Frames 0 … 2 × rate: the last starts at 2 s exactly, so 121 physics steps have run.
    for (int i = 0; i <= 2 * rate; ++i) engine_at_rate.run_frame();
    distances.push_back(t.position().z);
  }
  // 121 steps × 0.25 = 30.25 for each rate. A speed applied per rendered frame would instead give
  // 61, 121 and 289 steps' worth.
  for (const float d : distances) EXPECT_NEAR(d, 121 * kMoveSpeed, 1e-3f);
}

struct IdleCase {
  const char* name;
  float h, v;
  // True as soon as either axis is zero, so driving straight ahead counts as idle too.
  bool idle;
};

class IdleRule : public Driving, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleRule, IdleIsRequestedInEveryStepWithoutTurnOrWithoutForward) {
  const IdleCase& c = GetParam();
  stick(c.h, c.v);
  for (int step = 0; step < 3; ++step) {
    // Put back before each step, because an Idle left over from the previous step would otherwise
    // satisfy the check without a new request.
    animator->play("Drive");
    frames(1);
    EXPECT_EQ(animator->state(), c.idle ? "Idle" : "Drive") << "step " << step;
  }
  // The parameters follow the stick even when Idle is requested: Diagonal gives 0.8 × 0.25 = 0.2
  // here and 0.6 × 3 = 1.8 for the turn, while StraightUp still gives 0.25.
  EXPECT_FLOAT_EQ(animator->get_float("Speed_f"), c.v * kMoveSpeed);
  EXPECT_FLOAT_EQ(animator->get_float(Player::kTurnParameter), c.h * kRotateSpeed);
}

const IdleCase kIdleCases[] = {
    {"Released", 0.0f, 0.0f, true},  {"StraightUp", 0.0f, 1.0f, true},          {"StraightSideways", -1.0f, 0.0f, true},
    {"Diagonal", 0.6f, 0.8f, false}, {"DiagonalBackward", -0.6f, -0.8f, false},
};

// The case name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Stick, IdleRule, ::testing::ValuesIn(kIdleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, DrivesAlongItsHeadingAndTurnsRight) {
  stick(0.0f, 1.0f);
  frames(4);
  EXPECT_NEAR(truck->position().z, 4 * kMoveSpeed, 1e-5f);
  // Forward goes back to zero here, so the truck turns on the spot and x is still 40 when the
  // reversing starts.
  stick(1.0f, 0.0f);
  frames(30);  // 90 degrees clockwise seen from above: now facing +x
  EXPECT_NEAR(truck->forward().x, 1.0f, 1e-4f);
  stick(0.0f, -1.0f);
  frames(4);
  EXPECT_NEAR(truck->position().x, 40.0f - 4 * kMoveSpeed, 1e-4f) << "backward along its new heading";
}

TEST_F(Driving, StandsStillOnceTheMatchIsOverWithTheStickHeld) {
  stick(0.6f, 0.8f);
  frames(2);
  const glm::vec3 position = truck->position();
  const glm::quat rotation = truck->rotation();
  // A value driving would not produce, since this stick gives 0.2, so one further write by the
  // truck would show.
  animator->set_float("Speed_f", 7.0f);
  // Set only after two driven frames, so the test covers a truck stopped while moving rather than
  // one that never started.
  TimeRequiredScript::islevelfailed = true;
  animator->play("Drive");
  frames(10);
  EXPECT_EQ(truck->position(), position);
  EXPECT_EQ(truck->rotation(), rotation);
  EXPECT_EQ(animator->get_float("Speed_f"), 7.0f) << "its animation is not touched";
  EXPECT_EQ(animator->state(), "Drive");
  EXPECT_EQ(HVal, 0.6f);
}

TEST_F(Driving, HeightIsBackOnTheGroundTheFrameAfterAPush) {
  frames(1);
  EXPECT_FLOAT_EQ(truck->position().y, Player::kGroundHeight);
  // All three axes are pushed, but only the height is taken back; x and z stay where the push left
  // them.
  truck->set_position({41.0f, 3.0f, 2.0f});
  frames(1);
  EXPECT_EQ(truck->position(), glm::vec3(41.0f, Player::kGroundHeight, 2.0f));
}

TEST_F(Driving, FirstTruckRegistersAndANewOneTakesOverOnlyWhenItIsGone) {
  // Joins while the first truck is still registered, and must not replace it.
  test::furnish_player_truck(engine, engine.create("Second"));
  frames(1);
  EXPECT_EQ(Player::_instance.get(), player);
  EXPECT_EQ(player->anim.get(), animator);
  engine.destroy(*truck);
  frames(1);
  Player& newer = test::furnish_player_truck(engine, engine.create("Third"));
  frames(1);
  // The second truck was there all along, yet the newly made one holds the registration: an
  // existing truck does not step in when the place becomes free.
  EXPECT_EQ(Player::_instance.get(), &newer);
}

}  // namespace
}  // namespace wy
