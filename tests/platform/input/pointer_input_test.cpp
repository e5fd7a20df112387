// SDL's mouse and finger events through the input to the canvas's buttons: SDL counts from the
// top-left in window points (fingers 0 … 1), the canvas from the bottom-left in its own units.
#include <limits>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_pointers.hpp"

namespace wy {
namespace {

// A window of 640 × 360 points drawn in 1280 × 720 pixels, as on a high-density screen, with a
// button in the top-right corner of the canvas's safe area: x 1121.6 … 1221.6, y 618.4 … 678.4.
class PointerInputTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kWindow{640, 360};
  static constexpr glm::ivec2 kDrawable{1280, 720};

  void SetUp() override {
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    auto& button = engine.create("corner", &canvas).add<Button>("corner", [this] { ++clicks; });
    button.anchor = button.pivot = {1, 1};
    button.position = {-20, -20};
    button.size = {100, 60};
  }

  void send(const SDL_Event& event) { input.handle(event, kWindow, kDrawable); }
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    send(e);
  }
  void finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 4;
    e.tfinger.x = x;
    e.tfinger.y = y;
    send(e);
  }
  void route() { deliver(input.take_pointer_events(), pointers, engine, kDrawable); }

  Engine engine{SceneList{}};
  Input input;
  CanvasPointers pointers;
  int clicks = 0;
};

TEST_F(PointerInputTest, MouseClickNearTheTopRightReachesTheCornerButton) {
  mouse(SDL_MOUSEBUTTONDOWN, 600, 30);  // pixels (1200, 660)
  mouse(SDL_MOUSEBUTTONUP, 600, 30);
  route();
  EXPECT_EQ(clicks, 1);

  mouse(SDL_MOUSEBUTTONDOWN, 600, 330);  // the same spot near the bottom: nothing there
  mouse(SDL_MOUSEBUTTONUP, 600, 330);
  route();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, TapCountsOnceThoughSdlAlsoMakesAMouseClickOfIt) {
  finger(SDL_FINGERDOWN, 0.94f, 0.1f);
  mouse(SDL_MOUSEBUTTONDOWN, 602, 36, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP, 0.94f, 0.1f);
  mouse(SDL_MOUSEBUTTONUP, 602, 36, SDL_TOUCH_MOUSEID);
  route();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, FingersAtPositionsThatAreNotNumbersAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  finger(SDL_FINGERDOWN, nan, 0.5f);
  finger(SDL_FINGERMOTION, 0.5f, inf);
  finger(SDL_FINGERUP, -inf, 0.5f);
  EXPECT_TRUE(input.take_pointer_events().empty());

  finger(SDL_FINGERDOWN, 0.95f, 0.06f);
  finger(SDL_FINGERUP, 0.95f, nan);  // the lift is lost, the press is not
  const std::vector<PointerEvent> kept = input.take_pointer_events();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].kind, PointerEvent::Kind::Down);
}

}  // namespace
}  // namespace wy
