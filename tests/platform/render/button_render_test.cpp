// Canvas buttons drawn offscreen: where they show must be where presses land, and a press
// shows on the next frame.
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_pointers.hpp"
#include "platform/ui/text.hpp"
#include "support/offscreen_view.hpp"

namespace wy {
namespace {

constexpr glm::vec4 kFace{0.2f, 0.8f, 0.3f, 1.0f};

// Wide enough for the lightened and the pressed shade of kFace, yet apart from the other two
// colours: white fails the limit on red, and dark fails the one on green.
bool face_coloured(const Rgb& c) {
  // The face lightens a little toward its top; a pressed one darkens.
  return c.g > 0.6f && c.r < 0.45f && c.b < 0.5f && c.g > c.r + 0.3f;
}
bool dark(const Rgb& c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }
bool white(const Rgb& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

// A canvas with a panel of buttons on the plain sky, no camera.
class ButtonRenderTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{1280, 720};

  void SetUp() override {
    // A fatal failure in here makes gtest skip the test's body, so no test draws into a view that
    // did not open.
    ASSERT_NO_FATAL_FAILURE(view_.open(kSize));
    canvas_.add<Canvas>();
  }
  void TearDown() override { view_.close(); }

  Button& make_button(const char* name, const char* label) {
    // The click handler hides the panel and not just the button, so one click takes every button
    // on it away.
    auto& button = engine_.create(name, &panel_).add<Button>(name, [this] { panel_.set_active(false); });
    button.size = {300, 90};
    button.colour = kFace;
    add_button_label(button, label, 48);
    return button;
  }

  // Keeps the picture that at reads from, so a change in the scene shows in the samples after
  // another draw.
  void draw() { picture_ = view_.draw(engine_, kSize); }
  Rgb at(int x, int y) const { return picture_.at(x, y); }

  Engine engine_{SceneList{}};
  // Both references are initialised from the engine, so they have to be declared after it, and the
  // panel after its canvas.
  SceneObject& canvas_ = engine_.create("Canvas");
  SceneObject& panel_ = engine_.create("panel", &canvas_);
  OffscreenView view_;
  Picture picture_;
};

TEST_F(ButtonRenderTest, FaceShowsExactlyWherePressesLand) {
  make_button("centre", "START");
  Button& corner = make_button("corner", "GO");
  // Puts the button's lower right corner 40 pixels in from the screen's, as y counts upward: it
  // covers x 940 to 1240 and y 40 to 130, clear of the centre one at x 490 to 790 and y 315 to
  // 405. The exact pixel count below relies on the two not overlapping.
  corner.anchor = corner.pivot = {1, 0};
  corner.position = {-40, 40};
  draw();
  int face = 0, face_off_the_button = 0, on_the_button = 0, missing = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) {
      // Asks at the middle of the pixel, so a button 300 wide is hit on exactly 300 columns with
      // no doubt at its edges.
      const bool hit = button_at(engine_, {x + 0.5f, y + 0.5f}, kSize) != nullptr;
      const bool shown = face_coloured(at(x, y));
      face += shown ? 1 : 0;
      face_off_the_button += shown && !hit ? 1 : 0;
      on_the_button += hit ? 1 : 0;
      missing += hit && !shown && !white(at(x, y)) ? 1 : 0;
    }
  EXPECT_EQ(on_the_button, 2 * 300 * 90);
  EXPECT_EQ(face_off_the_button, 0);
  // Only rounded corners and the labels' shadows and soft edges are neither face nor label.
  EXPECT_LT(missing, on_the_button / 15) << missing;
  EXPECT_GT(face, on_the_button * 3 / 4);
  EXPECT_TRUE(dark(at(640, 360 - 45 - 5))) << "the rim's lip shows under the face";
}

TEST_F(ButtonRenderTest, LabelShowsOverTheFace) {
  make_button("centre", "START");
  draw();
  int label = 0;
  for (int y = 330; y < 390; ++y)
    for (int x = 520; x < 760; ++x) label += white(at(x, y)) ? 1 : 0;
  EXPECT_GT(label, 500);
}

TEST_F(ButtonRenderTest, PressSinksTheFaceAndAClickThatHidesThePanelRemovesTheButton) {
  make_button("centre", "START");
  CanvasPointers pointers;
  draw();
  // This point is 30 pixels in from the button's left edge, beside the label. The one at y = 400
  // lies 5 pixels under its top edge, where the sinking face uncovers the rim.
  const Rgb up = at(520, 360);
  ASSERT_TRUE(face_coloured(up));
  ASSERT_TRUE(face_coloured(at(640, 400)));

  pointers.down(engine_, 1, {640, 360}, kSize);
  draw();
  const Rgb down = at(520, 360);
  EXPECT_TRUE(face_coloured(down));
  EXPECT_LT(down.g, up.g - 0.05f) << "a pressed face darkens";
  EXPECT_TRUE(dark(at(640, 400))) << "the face's top sinks, showing the rim above it";

  // Released over the button it went down on, the pointer completes a click, and the handler hides
  // the panel. Both samples must then show neither face nor rim.
  pointers.up(engine_, 1, {640, 360}, kSize);
  draw();
  EXPECT_FALSE(face_coloured(at(520, 360)));
  EXPECT_FALSE(dark(at(640, 400)));
}

}  // namespace
}  // namespace wy
