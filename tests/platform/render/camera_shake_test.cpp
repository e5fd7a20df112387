/*
 * Kicks a camera's shake and follows, frame by frame, how far the eye strays from its object and
 * how strong the shake still is. The fixture places the camera away from the origin and runs one
 * frame before any kick, so each test starts from a view at rest.
 */
#include "platform/render/camera_shake.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace wy {
namespace {

class CameraShakeTest : public ::testing::Test {
 protected:
  CameraShakeTest() {
    SceneObject& object = engine.create("Main Camera");
    object.set_position(kPlace);
    camera = &object.add<Camera>();
    shake = &object.add<CameraShake>();
    engine.run_frame();
  }

  static constexpr glm::vec3 kPlace{3.0f, 17.0f, -24.0f};
  Engine engine{SceneList{}};
  Camera* camera = nullptr;
  CameraShake* shake = nullptr;
};

// The eye swings while the object stays put, and is back on it, exactly, when the time is up.
TEST_F(CameraShakeTest, AKickMovesTheEyeOnlyAndDiesAwayToNothing) {
  const glm::mat4 still = camera->view();
  shake->kick(1.0f);
  float largest = 0.0f;
  // One frame more than the shake lasts, so the checks after the loop see it finished.
  const int frames = static_cast<int>(shake->seconds * 60.0f) + 1;
  for (int frame = 0; frame < frames; ++frame) {
    engine.run_frame();
    EXPECT_EQ(camera->object().position(), kPlace);
    largest = std::max(largest, glm::length(camera->eye() - kPlace));
    EXPECT_LE(glm::length(camera->view_offset), shake->amplitude * std::sqrt(2.0f) + 1e-6f);  // on two axes
  }
  // Without a lower bound, a shake that never moved the eye would pass.
  EXPECT_GT(largest, 0.25f * shake->amplitude);
  EXPECT_EQ(camera->view_offset, glm::vec3(0.0f));
  EXPECT_EQ(camera->view(), still);
}

TEST_F(CameraShakeTest, KicksFadeWithDistanceAndAWeakOneLeavesAStrongOneRunning) {
  struct Case {
    float distance;
    float strength;
  };
  const float near = shake->near, far = shake->far;
  // Full strength holds up to near and then falls in a straight line to nothing at far: halfway
  // between them 0.8 becomes 0.4.
  for (const Case& c : {Case{0.0f, 0.8f}, {near, 0.8f}, {(near + far) * 0.5f, 0.4f}, {far, 0.0f}, {far * 2, 0.0f}}) {
    for (int frame = 0; frame < 30; ++frame) engine.run_frame();  // the last kick is over
    shake->kick_at(kPlace + glm::vec3(c.distance, 0.0f, 0.0f), 0.8f);
    EXPECT_NEAR(shake->strength_now(), c.strength, 1e-5f) << c.distance;
  }

  shake->kick(0.9f);
  engine.run_frame();
  const float running = shake->strength_now();
  // Weaker than what is left of the first kick, so it changes nothing; the stronger one after it
  // takes over at its full strength.
  shake->kick(0.2f);
  EXPECT_FLOAT_EQ(shake->strength_now(), running);
  shake->kick(1.0f);
  EXPECT_FLOAT_EQ(shake->strength_now(), 1.0f);
}

}  // namespace
}  // namespace wy
