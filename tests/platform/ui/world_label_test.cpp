// A label that follows a world object's place on the screen: where it sits, and when it hides.
#include "platform/ui/world_label.hpp"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
const glm::vec2 kSafeMin{38.4f, 21.6f};  // 3 % in, at 1280 × 720

// A camera at the origin looking along +z (60 degrees over the screen's height) and a truck
// 10 units ahead, with a name label on the canvas.
class WorldLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera.add<Camera>().field_of_view = 60.0f;
    truck.set_position({0.0f, 0.0f, 10.0f});
    canvas.add<Canvas>();
    text = &name.add<Text>();
    text->text = "Nessa";
    text->anchor = {0.5f, 0.5f};
    follow = &name.add<WorldLabel>();
    follow->target = truck;
    follow->rise = 0.0f;
  }

  bool place() { return follow->follow(*camera.get<Camera>(), kScreen); }

  Engine engine{SceneList{}};
  SceneObject& camera = engine.create("Main Camera");
  SceneObject& truck = engine.create("enemy1");
  SceneObject& canvas = engine.create("Canvas");
  SceneObject& name = engine.create("Enemyname1", &canvas);
  Text* text = nullptr;
  WorldLabel* follow = nullptr;
};

TEST_F(WorldLabelTest, SitsOverTheObjectRaisedByItsScale) {
  ASSERT_TRUE(place());
  EXPECT_EQ(text->anchor, glm::vec2(0.0f)) << "placed from the safe area's corner";
  EXPECT_NEAR(text->position.x, 640.0f - kSafeMin.x, 1e-3f) << "straight ahead: the screen's middle";
  EXPECT_NEAR(text->position.y, 360.0f - kSafeMin.y, 1e-3f);

  // 2 units above a point 10 ahead: tan = 0.2 against tan 30° over half the screen's height.
  follow->rise = 1.0f;
  truck.set_local_scale(glm::vec3(2.0f));
  follow->offset = {0.0f, 8.0f};
  ASSERT_TRUE(place());
  const float up = 0.2f / std::tan(glm::radians(30.0f)) * 360.0f;
  EXPECT_NEAR(text->position.y, 360.0f + up - kSafeMin.y + 8.0f, 0.05f);

  // At 2560 × 1440 the canvas's units are two pixels: the same place in them.
  const glm::vec2 before = text->position;
  ASSERT_TRUE(follow->follow(*camera.get<Camera>(), {2560, 1440}));
  EXPECT_NEAR(text->position.x, before.x, 0.05f);
  EXPECT_NEAR(text->position.y, before.y, 0.05f);
}

TEST_F(WorldLabelTest, FollowsTheObjectAndTheCamera) {
  ASSERT_TRUE(place());
  const glm::vec2 centre = text->position;
  truck.set_position({3.0f, 0.0f, 10.0f});
  ASSERT_TRUE(place());
  EXPECT_GT(text->position.x, centre.x + 100.0f) << "to the right";
  camera.set_position({3.0f, 0.0f, 0.0f});
  ASSERT_TRUE(place());
  EXPECT_NEAR(text->position.x, centre.x, 1e-3f) << "the camera caught up";
}

TEST_F(WorldLabelTest, HidesWhereThePlayerCouldNotTellWhoseNameItIs) {
  Image& chip = name.add<Image>();
  struct Case {
    const char* why;
    glm::vec3 at;
    float max_distance;
  };
  const Case cases[] = {
      {"ahead", {0.0f, 0.0f, 10.0f}, 0.0f},
      {"behind the camera", {0.0f, 0.0f, -10.0f}, 0.0f},
      {"wrecked, so inactive", {0.0f, 0.0f, 10.0f}, 0.0f},
      {"too far", {0.0f, 0.0f, 200.0f}, 100.0f},
      {"off the side of the screen", {30.0f, 0.0f, 10.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    truck.set_position(c.at);
    truck.set_active(std::string(c.why) != "wrecked, so inactive");
    follow->max_distance = c.max_distance;
    const bool shown = place();
    EXPECT_EQ(shown, std::string(c.why) == "ahead");
    EXPECT_EQ(text->enabled(), shown);
    EXPECT_EQ(chip.enabled(), shown);
  }
}

// The label keeps what it found from frame to frame: every change of the hierarchy above it,
// and every part added, must still reach the next placing.
TEST_F(WorldLabelTest, FindsItsCanvasAndPartsAnewWhenTheHierarchyChanges) {
  ASSERT_TRUE(place());
  const glm::vec2 on_full_canvas = text->position;

  name.set_parent(nullptr);
  EXPECT_FALSE(place()) << "off every canvas";
  EXPECT_FALSE(text->enabled());

  SceneObject& small = engine.create("Small canvas");
  small.add<Canvas>().reference_resolution = {640.0f, 360.0f};
  SceneObject& panel = engine.create("panel", &small);
  name.set_parent(&panel);
  ASSERT_TRUE(place()) << "on another canvas, two levels up";
  EXPECT_NEAR(text->position.x, on_full_canvas.x / 2.0f, 1e-3f) << "in that canvas's units";

  panel.add<Canvas>();  // a nearer canvas, at the reference resolution again
  ASSERT_TRUE(place());
  EXPECT_NEAR(text->position.x, on_full_canvas.x, 1e-3f) << "the nearer canvas wins";

  Image& chip = name.add<Image>();
  chip.set_enabled(false);
  ASSERT_TRUE(place());
  EXPECT_TRUE(chip.enabled()) << "an image added later follows too";
  EXPECT_EQ(chip.position, text->position);
}

}  // namespace
}  // namespace wy
