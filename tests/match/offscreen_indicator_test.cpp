#include "match/offscreen_indicator.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace wy::test {
namespace {

struct PlacementCase {
  const char* what;
  glm::vec2 screen;
  bool ahead;
  glm::vec2 position;
  float angle;
  bool shown;
};

// A 1920 × 1080 screen with a margin of 100: the arrow runs from 100 to 1820 and 100 to 980.
TEST(ArrowPlacement, WorkedExamplesOnAFullHdScreen) {
  const PlacementCase cases[] = {
      {"far above", {960, 2000}, true, {960, 980}, 0.0f, true},
      {"level, far left", {-500, 540}, true, {100, 540}, 90.0f, true},
      {"below left", {-1000, -1000}, true, {400, 100}, 150.6977f, true},
      {"right, low", {2000, 100}, true, {1820, 176.1538f}, -127.2115f, true},
      {"behind, right and low", {1500, 300}, false, {100, 922.2222f}, 50.9091f, true},
      {"on screen", {1000, 600}, true, {1253.3333f, 980.0f}, -15.3488f, false},
      {"above the inner rectangle", {960, 1000}, true, {960, 980}, 0.0f, true},
      {"behind, at the centre", {960, 540}, false, {960, 100}, 180.0f, true},
      {"ahead, at the centre", {960, 540}, true, {960, 540}, 0.0f, false},
  };
  for (const PlacementCase& c : cases) {
    const ArrowPlacement placed = place_arrow(c.screen, c.ahead, {1920, 1080}, 100);
    EXPECT_NEAR(placed.position.x, c.position.x, 1e-3f) << c.what;
    EXPECT_NEAR(placed.position.y, c.position.y, 1e-3f) << c.what;
    EXPECT_NEAR(placed.angle, c.angle, 1e-3f) << c.what;
    EXPECT_EQ(placed.shown, c.shown) << c.what;
  }
}

TEST(ArrowPlacement, RemapIsLinearAndUnclamped) {
  EXPECT_FLOAT_EQ(Indicator::RemapValueRange(100, 100, 980, 135, 45), 135.0f);
  EXPECT_FLOAT_EQ(Indicator::RemapValueRange(540, 100, 980, 135, 45), 90.0f);
  EXPECT_FLOAT_EQ(Indicator::RemapValueRange(1420, 100, 980, 135, 45), 0.0f);
}

// The real camera looking along +z from the origin of a 1920 × 1080 screen.
class IndicatorInScene : public ::testing::Test {
 protected:
  IndicatorInScene() : engine_({{"Arena", [this](Engine& e) { build(e); }}}) {
    screen_size() = {1920, 1080};
    engine_.load_scene_now("Arena");
  }

  void build(Engine& e) {
    e.create("Main Camera").add<Camera>();
    arrow = &e.create("arrow");
    rival = &e.create("Rival");
    indicator = &rival->add<Indicator>();
    indicator->arrow = *arrow;
  }

  Engine engine_;
  SceneObject* arrow = nullptr;
  SceneObject* rival = nullptr;
  Indicator* indicator = nullptr;
};

// Behind the camera the projection comes out mirrored; the arrow still goes to the rival's side.
TEST_F(IndicatorInScene, HidesTheArrowAheadAndShowsItBehindOnTheRivalsOwnSide) {
  rival->set_position({0, 0, 50});  // straight ahead: the screen's centre
  engine_.run_frame();
  EXPECT_FALSE(arrow->active_self());

  rival->set_position({30, 0, -50});  // behind and to the right
  engine_.run_frame();
  EXPECT_TRUE(arrow->active_self());
  EXPECT_FLOAT_EQ(arrow->position().x, 1820.0f);

  indicator->set_enabled(false);  // switched off (a wreck): the arrow keeps its place
  rival->set_position({0, 0, 50});
  engine_.run_frame();
  EXPECT_TRUE(arrow->active_self());
  EXPECT_FLOAT_EQ(arrow->position().x, 1820.0f);
}

// Turned to portrait mid-match: the arrow follows the screen's new edges.
TEST_F(IndicatorInScene, TheArrowKeepsToTheEdgesOfAResizedScreen) {
  rival->set_position({30, 0, -50});
  engine_.run_frame();
  EXPECT_FLOAT_EQ(arrow->position().x, 1820.0f);
  screen_size() = {1080, 1920};
  engine_.run_frame();
  EXPECT_FLOAT_EQ(arrow->position().x, 980.0f);
  EXPECT_LE(arrow->position().y, 1820.0f);
}

}  // namespace
}  // namespace wy::test
