// The canvas's layout rule: reference pixels follow the screen's shorter side, anchors sit on
// a safe area 3 % in from every edge.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"

namespace wy {
namespace {

// Checks how a screen size becomes a canvas frame and how boxes are placed in it. The cases run
// through one parameterised test, which compares the scale and extent with the expected ones and
// then works out the safe area from the screen size. Sizes inside a frame are in reference pixels,
// so multiplying by the scale gives screen pixels. A separate test covers when two boxes overlap.
struct FrameCase {
  const char* name;
  glm::ivec2 screen;
  float scale;
  glm::vec2 extent;
};

class CanvasFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CanvasFrames, ShorterSideSetsTheScaleAndTheSafeAreaKeepsThreePercentClear) {
  const FrameCase& c = GetParam();
  const CanvasFrame frame = canvas_frame(Canvas{}, c.screen);
  EXPECT_FLOAT_EQ(frame.scale, c.scale);
  EXPECT_FLOAT_EQ(frame.extent.x, c.extent.x);
  EXPECT_FLOAT_EQ(frame.extent.y, c.extent.y);
  // The safe area is held in reference pixels and multiplied back to compare with the screen. At
  // 2560 × 1440 the scale is 2 and safe_min.x is 38.4, which gives 76.8, or 3 % of 2560.
  EXPECT_FLOAT_EQ(frame.safe_min.x * frame.scale, 0.03f * c.screen.x);
  EXPECT_FLOAT_EQ(frame.safe_min.y * frame.scale, 0.03f * c.screen.y);
  EXPECT_FLOAT_EQ(frame.safe_max.x * frame.scale, 0.97f * c.screen.x);
  EXPECT_FLOAT_EQ(frame.safe_max.y * frame.scale, 0.97f * c.screen.y);

  // A box pinned to each corner of the safe area stays inside it.
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
    // The corner serves as both anchor and pivot, so the box grows inward from it. At the top
    // right its min is safe_max less the whole size of 100 × 50.
    const CanvasBox box = frame.place(corner, glm::vec2(0.0f), corner, {100, 50});
    EXPECT_NEAR(box.min.x, corner.x == 0 ? frame.safe_min.x : frame.safe_max.x - 100, 1e-3f);
    EXPECT_NEAR(box.min.y, corner.y == 0 ? frame.safe_min.y : frame.safe_max.y - 50, 1e-3f);
  }
  // The joystick's units start at the safe area.
  const glm::vec2 back = frame.to_safe_units(frame.to_screen({150, 150}));
  EXPECT_NEAR(back.x, 150.0f, 1e-3f);
  EXPECT_NEAR(back.y, 150.0f, 1e-3f);
  EXPECT_NEAR(frame.to_screen({0, 0}).x, 0.03f * c.screen.x, 1e-3f);
}

// For 1024 × 768 the shorter side gives 768 / 720, and 1024 divided by that is 960, hence an
// extent of 960 × 720. In portrait the width is the shorter side and sets the scale.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFrames,
                         ::testing::Values(FrameCase{"Wide16x9", {1280, 720}, 1.0f, {1280, 720}},
                                           FrameCase{"Classic4x3", {1024, 768}, 768.0f / 720.0f, {960, 720}},
                                           FrameCase{"Ultrawide21x9", {1680, 720}, 1.0f, {1680, 720}},
                                           FrameCase{"Portrait9x16", {720, 1280}, 1.0f, {720, 1280}},
                                           FrameCase{"DoubleDensity", {2560, 1440}, 2.0f, {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasBoxes, OverlapOnlyWhenTheyShareArea) {
  const CanvasBox a{{0, 0}, {10, 10}};
  EXPECT_TRUE(a.overlaps({{9, 9}, {20, 20}}));
  EXPECT_FALSE(a.overlaps({{10, 0}, {20, 10}})) << "touching edges";
  EXPECT_FALSE(a.overlaps({{0, 11}, {10, 20}}));
}

}  // namespace
}  // namespace wy
