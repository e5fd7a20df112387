#include <gtest/gtest.h>

#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {
namespace {

// The real arena wires its match controller and clock to the objects of its match screen.
class DemoMatch : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  bool active(const char* name) { return engine.find(name)->active_in_hierarchy(); }

  Engine engine{scenes::build_list()};
};

TEST_F(DemoMatch, ControllerRegistersAndRunsTheRespawnCountdownOnTheScenesObjects) {
  engine.load_scene_now(names::scenes::Demo);
  frames(1);
  ASSERT_TRUE(scoremanager::_instance);
  SceneObject& truck = *engine.find("Truck1");
  EXPECT_EQ(scoremanager::_instance->player.get(), &truck);

  truck.set_active(false);
  const char* const images[] = {"time1", "time2", "time3"};
  for (int step = 0; step < 3; ++step) {
    frames(step == 0 ? 1 : 90);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(active(images[i]), i == step) << images[i] << " at step " << step;
    EXPECT_TRUE(active("camera"));
    EXPECT_TRUE(active("enemykillimage"));
  }
  frames(90);
  EXPECT_FALSE(active("time3") || active("camera") || active("enemykillimage") || truck.active_self());
  frames(1);
  EXPECT_TRUE(truck.active_self());
  // Back at its spawn point; the truck's own height pin puts it on the ground in the same frame.
  EXPECT_EQ(truck.position(), glm::vec3(40.30131f, 0.04f, 0.005427592f));

  scoremanager::_instance->Addacore(20);
  EXPECT_EQ(engine.find("scoretext")->get<Text>()->text, "20");
}

TEST_F(DemoMatch, ClockTakesTheRunsMatchLengthAndEndsOnTheScenesObjects) {
  scenes::options().match_seconds = 1.0f;
  engine.load_scene_now(names::scenes::Demo);
  frames(1);
  EXPECT_EQ(engine.find("timerLabel")->get<Text>()->text, "0:00");
  frames(150);
  EXPECT_TRUE(TimeRequiredScript::islevelfailed);
  EXPECT_TRUE(active("levelfailedtext"));
  EXPECT_TRUE(engine.audio_pause().paused());
}

}  // namespace
}  // namespace wy::test
