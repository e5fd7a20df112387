// What a load of the arena leaves alone: the joystick values, whether the player's thumb or the
// built-in driver set them.
#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_list.hpp"
#include "truck/autopilot.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {
namespace {

class ArenaLoad : public ::testing::Test {
 protected:
  // Between frames, so the values it finds are the last frame's.
  void load_arena() { ASSERT_TRUE(engine.load_scene_now(names::scenes::Demo)); }

  Engine engine{scenes::build_list()};
};

TEST_F(ArenaLoad, KeepsTheJoystickValuesTheThumbSet) {
  ASSERT_NO_FATAL_FAILURE(load_arena());
  engine.run_frame();
  HVal = 0.6f;
  Vval = -0.7f;
  ASSERT_NO_FATAL_FAILURE(load_arena());
  EXPECT_EQ(HVal, 0.6f);
  EXPECT_EQ(Vval, -0.7f);
}

TEST_F(ArenaLoad, KeepsTheJoystickValuesTheDriverSet) {
  ASSERT_NO_FATAL_FAILURE(load_arena());
  ASSERT_TRUE(Autopilot::switch_all(engine, true));
  for (int i = 0; i < 30; ++i) engine.run_frame();
  const float h = HVal;
  const float v = Vval;
  ASSERT_GT(glm::length(glm::vec2(h, v)), 0.1f) << "the driver steered";
  ASSERT_NO_FATAL_FAILURE(load_arena());
  EXPECT_EQ(HVal, h);
  EXPECT_EQ(Vval, v);
}

}  // namespace
}  // namespace wy::test
