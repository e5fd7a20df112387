/*
 * Tests the truck's engine hum, whose volume and pitch follow how far the truck moves from frame
 * to frame. The fixture hangs a looping source under the truck, and drive shifts the truck just
 * before each engine frame, so the speed comes from those steps alone. Starts are counted from the
 * engine's event log, which tells one long loop from a restarted one.
 */
#include "truck/engine_hum.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

// A truck with its hum as a child, moved by hand a fixed step each frame.
class EngineHumTest : public ::testing::Test {
 protected:
  EngineHumTest() {
    SceneObject& sound = engine.create("enginehum", &truck);
    hum = &sound.add<EngineHum>();
    hum->hum = sound.add<AudioSource>();
    hum->hum->loop = true;
  }
  void drive(float step, int frames) {
    for (int i = 0; i < frames; ++i) {
      truck.set_position(truck.position() + glm::vec3(step, 0.0f, 0.0f));
      engine.run_frame();
    }
  }
  int hum_starts() {
    int n = 0;
    for (const std::string& e : engine.events().recent()) n += e == "sound enginehum";
    return n;
  }

  Engine engine{SceneList{}};
  SceneObject& truck = engine.create("Truck1");
  EngineHum* hum = nullptr;
};

TEST_F(EngineHumTest, RisesWithSpeedAndSettlesBackWhenTheTruckStops) {
  const EngineHum& on_truck = *hum;
  drive(0.0f, 10);
  EXPECT_FLOAT_EQ(on_truck.level(), 0.0f);
  EXPECT_FLOAT_EQ(on_truck.hum->volume, on_truck.idle_volume);
  EXPECT_FLOAT_EQ(on_truck.hum->pitch, on_truck.idle_pitch);

  drive(on_truck.full_speed / 60.0f, 60);  // full speed for a second
  EXPECT_GT(on_truck.level(), 0.99f);
  EXPECT_NEAR(on_truck.hum->pitch, on_truck.full_pitch, 0.01f);
  EXPECT_NEAR(on_truck.hum->volume, on_truck.full_volume, 0.01f);

  drive(on_truck.full_speed / 120.0f, 60);  // half speed
  EXPECT_NEAR(on_truck.level(), 0.5f, 0.01f);

  // 300 units in one frame would be 18000 units per second. The level stood near 0.5, so it must
  // fall here, not climb.
  drive(300.0f, 1);  // a respawn's jump is not speed
  EXPECT_LT(on_truck.level(), 0.5f);
  drive(0.0f, 60);
  EXPECT_LT(on_truck.level(), 0.01f);
  EXPECT_EQ(hum_starts(), 1);
}

TEST_F(EngineHumTest, AWreckSilencesItAndTheRespawnStartsItAgain) {
  const EngineHum& on_truck = *hum;
  drive(0.0f, 2);
  EXPECT_TRUE(on_truck.hum->playing());
  // Switching the parent off stops the child's source at once, before another frame runs, and the
  // 30 frames that follow log no new start.
  truck.set_active(false);
  EXPECT_FALSE(on_truck.hum->playing());
  drive(0.0f, 30);
  EXPECT_EQ(hum_starts(), 1);
  truck.set_active(true);
  drive(0.0f, 1);
  EXPECT_TRUE(on_truck.hum->playing());
  EXPECT_EQ(hum_starts(), 2);
}

}  // namespace
}  // namespace wy
