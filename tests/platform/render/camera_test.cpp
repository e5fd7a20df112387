/*
 * Checks where a camera puts world points on the screen, and which camera counts as the main one.
 * Points go through world_to_screen, which gives pixels from the lower left corner and the depth
 * in front of the camera, and are compared with positions worked out by hand. The matrix test goes
 * beneath that and compares the kept product of projection and view with one multiplied afresh.
 */
#include "platform/render/camera.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace wy {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Engine engine{SceneList{}};
  const glm::vec2 screen{1280.0f, 720.0f};
};

TEST_F(CameraTest, ProjectsInTheGamesLeftHandedFrame) {
  Camera& camera = engine.create("Main Camera").add<Camera>();
  struct Case {
    const char* what;
    glm::vec3 point;
    bool right, above, in_front;
  };
  // The camera at the origin looks along +z: +x is to the right and +y up on the screen.
  const Case cases[] = {
      {"ahead right", {3.0f, 0.0f, 10.0f}, true, false, true},
      {"ahead left, up", {-3.0f, 2.0f, 10.0f}, false, true, true},
      {"behind right: mirrored", {3.0f, 2.0f, -10.0f}, false, false, false},
  };
  for (const Case& c : cases) {
    // For a point behind the camera the division by a negative depth flips both axes, so (3, 2,
    // -10) shows up left of and below the middle. The sign of z is what tells it from a point in
    // front.
    const glm::vec3 p = camera.world_to_screen(c.point, screen);
    EXPECT_EQ(p.x > screen.x / 2, c.right) << c.what;
    // The first case has y = 0 and lands on the middle row, which does not count as above.
    EXPECT_EQ(p.y > screen.y / 2, c.above) << c.what;
    EXPECT_EQ(p.z > 0.0f, c.in_front) << c.what;
  }
  const glm::vec3 centre = camera.world_to_screen({0.0f, 0.0f, 25.0f}, screen);
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 25.0f, 1e-3f);
}

TEST_F(CameraTest, TopEdgeOfTheViewIsHalfTheFieldOfViewUp) {
  SceneObject& object = engine.create("Main Camera");
  Camera& camera = object.add<Camera>();
  camera.field_of_view = 60.0f;
  object.set_position({5.0f, 1.0f, 2.0f});
  object.set_rotation(euler_degrees({0.0f, 90.0f, 0.0f}));  // facing +x
  // 10 ahead along +x and 10 * tan(30°) = 5.77 up: exactly on the upper edge of a 60 degree view,
  // so it must land on the top row, y = 720.
  const glm::vec3 edge = object.position() + glm::vec3(10.0f, 10.0f * std::tan(glm::radians(30.0f)), 0.0f);
  const glm::vec3 p = camera.world_to_screen(edge, screen);
  EXPECT_NEAR(p.y, screen.y, 0.01f);
  EXPECT_NEAR(p.x, screen.x / 2, 0.01f);
}

// In portrait the field of view spans the width, so a point keeps its pixel distance from the
// middle when the landscape screen turns: the view scales by the shorter side.
TEST_F(CameraTest, FieldOfViewSpansTheShorterSide) {
  SceneObject& object = engine.create("Main Camera");
  Camera& camera = object.add<Camera>();
  camera.field_of_view = 60.0f;
  const float edge = 10.0f * std::tan(glm::radians(30.0f));
  const glm::vec2 portrait{720.0f, 1280.0f};
  EXPECT_NEAR(camera.world_to_screen({edge, 0.0f, 10.0f}, portrait).x, portrait.x, 0.01f) << "the width's edge";
  const glm::vec3 landscape_up = camera.world_to_screen({0.0f, 1.0f, 10.0f}, screen);
  const glm::vec3 portrait_up = camera.world_to_screen({0.0f, 1.0f, 10.0f}, portrait);
  // A point 1 up at depth 10 is 1 / 5.77 of the way to the edge of the view. Half the shorter side
  // is 360 pixels on both screens, so it stands about 62 pixels above the middle in each.
  EXPECT_NEAR(portrait_up.y - portrait.y / 2, landscape_up.y - screen.y / 2, 0.01f);
}

// A camera keeps its last product of projection and view: every change of its eye, its turn,
// its lens or the screen's shape must still reach the next point it projects.
TEST_F(CameraTest, ProjectsAfreshOnceItsEyeOrLensChanges) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the changes capture nothing and work on the objects
    // handed to them.
    void (*change)(SceneObject&, Camera&);
    glm::vec2 screen;
  };
  const Case cases[] = {
      {"moved",
       [](SceneObject& o, Camera&) {
         o.set_position({2.0f, 1.0f, -3.0f});
       },
       {1280.0f, 720.0f}},
      {"turned",
       [](SceneObject& o, Camera&) {
         o.set_rotation(euler_degrees({10.0f, 20.0f, 0.0f}));
       },
       {1280.0f, 720.0f}},
      {"its parent moved",
       [](SceneObject& o, Camera&) {
         o.parent()->set_position({0.0f, 5.0f, 0.0f});
       },
       {1280.0f, 720.0f}},
      {"shaken",
       [](SceneObject&, Camera& c) {
         c.view_offset = {0.3f, -0.2f, 0.0f};
       },
       {1280.0f, 720.0f}},
      {"zoomed", [](SceneObject&, Camera& c) { c.field_of_view = 40.0f; }, {1280.0f, 720.0f}},
      {"near clip", [](SceneObject&, Camera& c) { c.near_clip = 2.0f; }, {1280.0f, 720.0f}},
      {"far clip", [](SceneObject&, Camera& c) { c.far_clip = 50.0f; }, {1280.0f, 720.0f}},
      {"screen turned", [](SceneObject&, Camera&) {}, {720.0f, 1280.0f}},
      {"screen widened", [](SceneObject&, Camera&) {}, {1920.0f, 720.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A parent for the camera, needed by the case that moves the parent and leaves the camera's
    // own transform alone.
    SceneObject& rig = engine.create("rig");
    SceneObject& object = engine.create("Main Camera", &rig);
    Camera& camera = object.add<Camera>();
    // Has to come before the change: it makes the camera keep a product, which could then be
    // wrongly returned again.
    const glm::mat4 before = camera.view_projection(screen.x / screen.y);
    c.change(object, camera);
    const float aspect = c.screen.x / c.screen.y;
    const glm::mat4 after = camera.view_projection(aspect);
    EXPECT_NE(after, before) << "the change shows in the projection";
    // Compared exactly, which holds as long as the camera multiplies the same two matrices in the
    // same order.
    EXPECT_EQ(after, camera.projection(aspect) * camera.view());
  }
}

TEST_F(CameraTest, MainCameraPrefersTheNamedLiveOne) {
  EXPECT_EQ(main_camera(engine), nullptr);
  SceneObject& first = engine.create("Other");
  Camera& other = first.add<Camera>();
  EXPECT_EQ(main_camera(engine), &other);
  // Made after the other camera, so it is the name that wins and not the order of creation.
  SceneObject& main = engine.create("Main Camera");
  Camera& named = main.add<Camera>();
  EXPECT_EQ(main_camera(engine), &named);
  main.set_active(false);
  EXPECT_EQ(main_camera(engine), &other);
  // Covers the second way of being out of use: the named camera's object is inactive, while here
  // the component itself is disabled. With both gone there is no main camera, and callers get
  // null.
  other.set_enabled(false);
  EXPECT_EQ(main_camera(engine), nullptr);
}

}  // namespace
}  // namespace wy
