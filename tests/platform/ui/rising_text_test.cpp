// A pop-up label's rise and fade, started again at each showing.
#include "platform/ui/rising_text.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

// A hidden label with a RisingText beside its Text is shown twice and stepped by whole frames, to
// check that position and alpha follow the elapsed time and that hiding restores both for the next
// showing.
class Rising : public ::testing::Test {
 protected:
  void SetUp() override {
    label.set_active(false);
    text.position = {10.0f, 150.0f};
    text.colour = {1.0f, 0.8f, 0.2f, 0.9f};
    rising.rise = 60.0f;
    rising.seconds = 0.8f;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }

  Engine engine{SceneList{}};
  SceneObject& label = engine.create("scoreimage");
  Text& text = label.add<Text>();
  RisingText& rising = label.add<RisingText>();
};

TEST_F(Rising, RisesOverItsTimeAndFadesInTheSecondHalfThenStartsAgainAtTheNextShowing) {
  frames(3);
  EXPECT_EQ(text.position, glm::vec2(10.0f, 150.0f)) << "hidden: untouched";
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    label.set_active(true);
    frames(1);  // its first frame shown: start, then the first step
    frames(23);
    EXPECT_NEAR(text.position.y, 180.0f, 1e-3f) << "half way up half way through";
    EXPECT_NEAR(text.colour.w, 0.9f, 1e-6f) << "no fade in the first half";
    // Now 36 of the 48 frames that 0.8 seconds take have run, halfway through the fade.
    frames(12);
    EXPECT_NEAR(text.colour.w, 0.9f * 0.5f, 1e-3f);
    frames(20);
    EXPECT_NEAR(text.position.y, 210.0f, 1e-4f);
    EXPECT_EQ(text.position.x, 10.0f);
    EXPECT_EQ(text.colour.w, 0.0f);
    // No frame runs before the checks, so hiding itself must put the starting place and colour
    // back.
    label.set_active(false);
    EXPECT_EQ(text.position, glm::vec2(10.0f, 150.0f));
    EXPECT_NEAR(text.colour.w, 0.9f, 1e-6f);
    EXPECT_EQ(text.colour.x, 1.0f);
  }
}

}  // namespace
}  // namespace wy
