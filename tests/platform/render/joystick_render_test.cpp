// The on-screen stick drawn offscreen over a white ground, as it is over snow: a dark line rings
// its base and its knob, so neither melts into the ground.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/joystick_pass.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "support/offscreen_view.hpp"

namespace wy {
namespace {

float brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(JoystickRender, TheBaseAndTheKnobAreRingedDarkOverWhite) {
  constexpr glm::ivec2 kSize{1280, 720};
  OffscreenView view;
  ASSERT_NO_FATAL_FAILURE(view.open(kSize));
  {
    Engine engine{SceneList{}};
    engine.system<SceneLook>().sky = std::make_shared<const SkyMaterial>(SkyMaterial{"snow", {1, 1, 1}, {1, 1, 1}});
    SceneObject& canvas_object = engine.create("Canvas");
    const Canvas& canvas = canvas_object.add<Canvas>();
    const Joystick& stick = engine.create("Joystick", &canvas_object).add<Joystick>();
    const Picture picture = view.draw(engine, kSize);

    const JoystickDisc disc = joystick_disc(stick, canvas_frame(canvas, kSize));
    const float knob = stick.movement_range * canvas_frame(canvas, kSize).scale * 0.45f;
    const int y = static_cast<int>(disc.centre.y);
    auto along = [&](float dx) { return brightness(picture.at(static_cast<int>(disc.centre.x + dx), y)); };
    // The outermost ring sits just outside the base's edge, the knob's just outside the knob.
    auto darkest_between = [&](float from, float to) {
      float darkest = 1.0f;
      for (float dx = from; dx <= to; dx += 1.0f) darkest = std::min(darkest, along(dx));
      return darkest;
    };
    EXPECT_GT(along(disc.radius + 40.0f), 0.95f) << "the ground is white";
    EXPECT_LT(darkest_between(disc.radius, disc.radius + 8.0f), 0.6f) << "a dark line outside the base";
    EXPECT_GT(along(knob * 0.5f), 0.8f) << "the knob itself is light";
    const float inside_base = along((knob + disc.radius) * 0.5f);
    EXPECT_LT(darkest_between(knob, knob + 6.0f), inside_base - 0.15f) << "a dark line around the knob";
  }
  view.close();
}

}  // namespace
}  // namespace wy
