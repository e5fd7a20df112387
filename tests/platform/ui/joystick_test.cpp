// The on-screen joystick and the keyboard/controller stick, as tables of pointer events.
#include "platform/ui/joystick.hpp"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

// Pointer events go into a Joystick, or key and controller states into axis_stick, and the tests
// compare what comes out in joystick_values(), the shared state that both write to. Each table row
// first adjusts a fresh joystick, then sends it presses, drags and releases, and gives the
// expected values and base position. As the values outlive a single stick, the fixture fills them
// beforehand, while the axis_stick test relies on what its earlier rows left there.
constexpr glm::vec2 kRest{200.0f, 200.0f};
// A pull of this length from the base is full deflection, so a drag of 50 publishes 0.5.
constexpr float kRange = 100.0f;

struct StickCase {
  const char* name;
  std::function<void(Joystick&)> settings;
  std::function<void(Joystick&)> events;  // pointer positions relative to the rest point
  glm::vec2 values;
  glm::vec2 base;  // where the base ends up, relative to the rest point
};

glm::vec2 at(float x, float y) { return kRest + glm::vec2(x, y); }
// For rows that test the joystick with its default settings.
void none(Joystick&) {}

class JoystickCases : public ::testing::TestWithParam<StickCase> {
 protected:
  // Being neither zero nor a likely result, these values show whether a row published anything: an
  // ignored press must leave them, and a release must overwrite them with zero.
  void SetUp() override { joystick_values() = {0.25f, -0.5f}; }  // left over from before
  Engine engine{SceneList{}};
};

TEST_P(JoystickCases, PublishesDeflectionByTheControlsRules) {
  auto& stick = engine.create("Joystick").add<Joystick>();
  stick.rest_point = kRest;
  stick.movement_range = kRange;
  // Settings go in before any event, because a press already acts on them.
  GetParam().settings(stick);
  GetParam().events(stick);
  EXPECT_NEAR(joystick_values().horizontal, GetParam().values.x, 1e-6f);
  EXPECT_NEAR(joystick_values().vertical, GetParam().values.y, 1e-6f);
  EXPECT_LE(glm::length(glm::vec2(joystick_values().horizontal, joystick_values().vertical)), 1.0f + 1e-6f);
  EXPECT_EQ(stick.base(), kRest + GetParam().base);
}

// A pull of (300, 400) is 500 long and is cut to (60, 80), giving 0.6 and 0.8. With one axis the
// other is dropped before the cut: (500, -300) gives -1, not the -0.51 that cutting first would
// leave. A following base moves by the excess: a drag to 300 takes it to 200, so the next drag to
// 150 reads -50. A base that jumps under the finger publishes nothing until a drag moves away from
// it.
const StickCase kStickCases[] = {
    {"DragWithinRange", none, [](auto& j) { j.press(at(0, 0)), j.drag(at(50, -20)); }, {0.5f, -0.2f}, {}},
    {"BeyondRangeStopsOnTheCircle", none, [](auto& j) { j.press(at(0, 0)), j.drag(at(300, 400)); }, {0.6f, 0.8f}, {}},
    {"StraightBeyondRangeIsOne", none, [](auto& j) { j.press(at(0, 0)), j.drag(at(0, -250)); }, {0.0f, -1.0f}, {}},
    {"HorizontalOnly",
     [](auto& j) { j.axes = JoystickAxes::Horizontal; },
     [](auto& j) { j.press(at(0, 0)), j.drag(at(50, 80)); },
     {0.5f, 0.0f},
     {}},
    {"VerticalOnly",
     [](auto& j) { j.axes = JoystickAxes::Vertical; },
     [](auto& j) { j.press(at(0, 0)), j.drag(at(50, 80)); },
     {0.0f, 0.8f},
     {}},
    {"VerticalOnlyClampsItsAxis",
     [](auto& j) { j.axes = JoystickAxes::Vertical; },
     [](auto& j) { j.press(at(0, 0)), j.drag(at(500, -300)); },
     {0.0f, -1.0f},
     {}},
    {"ReleaseSetsZero", none, [](auto& j) { j.press(at(0, 0)), j.drag(at(60, 60)), j.release(); }, {0, 0}, {}},
    {"TouchDownCountsAsDrag", none, [](auto& j) { j.press(at(40, 0)); }, {0.4f, 0.0f}, {}},
    {"TouchDownMovesJoystickUnderFinger",
     [](auto& j) { j.move_under_finger_on_press = true; },
     [](auto& j) { j.press(at(40, 30)); },
     {0.25f, -0.5f},
     {40, 30}},
    {"DragAfterMovingUnderFinger",
     [](auto& j) { j.move_under_finger_on_press = true; },
     [](auto& j) { j.press(at(40, 30)), j.drag(at(40, 80)); },
     {0.0f, 0.5f},
     {40, 30}},
    {"BaseFollowsFinger",
     [](auto& j) { j.base_follows_finger = true; },
     [](auto& j) { j.press(at(0, 0)), j.drag(at(300, 0)), j.drag(at(150, 0)); },
     {-0.5f, 0.0f},
     {200, 0}},
    {"PressOutsideTheTouchAreaIsIgnored",
     none,
     [](auto& j) { j.press(at(400, 0)), j.drag(at(410, 0)); },
     {0.25f, -0.5f},
     {}},
    {"FarPointerStopsOnTheCircle",
     none,
     [](auto& j) { j.press(at(0, 0)), j.drag(at(3e38f, -3e38f)); },
     {0.70710677f, -0.70710677f},
     {}},
    {"PointersThatAreNotNumbersAreIgnored",
     none,
     [](auto& j) {
       const float nan = std::numeric_limits<float>::quiet_NaN();
       const float inf = std::numeric_limits<float>::infinity();
       j.press(at(nan, 0));
       j.drag(at(30, 0));  // not held: the press did not count
       // The valid drag publishes 0.3, and the three after it must change nothing, even where just
       // one coordinate is bad.
       j.press(at(0, 0)), j.drag(at(30, 0)), j.drag(at(nan, 0)), j.drag(at(0, inf)), j.drag(at(-inf, inf));
     },
     {0.3f, 0.0f},
     {}},
    {"InfinitePullOnAFollowingBaseIsIgnored",
     [](auto& j) { j.base_follows_finger = true; },
     [](auto& j) { j.press(at(0, 0)), j.drag(at(0, 150)), j.drag(at(0, std::numeric_limits<float>::infinity())); },
     {0.0f, 1.0f},
     {0, 50}},
    {"DisablingKeepsValues",
     none,
     [](auto& j) { j.press(at(0, 0)), j.drag(at(30, 0)), j.set_enabled(false); },
     {0.3f, 0.0f},
     {}},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Events, JoystickCases, ::testing::ValuesIn(kStickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisStick, KeysAndControllerFollowTheSameRules) {
  const float d = 1.0f / std::sqrt(2.0f);
  // Order matters: the rows that feed something not finite expect 0.6 and 0.8 because (3, 4), of
  // length 5, was fed just before them. Keys are given as left, right, down, up. The last row fits
  // a dead zone of 0.15, rescaled so that deflection starts from zero at its edge: 0.01 / 0.85 =
  // 0.01176.
  struct Case {
    glm::vec2 deflection;
    glm::vec2 values;
  } cases[] = {
      {axis_stick::from_keys(false, true, false, true), {d, d}},        // right + up: a diagonal of length 1
      {axis_stick::from_keys(true, true, false, false), {0.0f, 0.0f}},  // opposite keys cancel
      {axis_stick::from_keys(false, false, true, false), {0.0f, -1.0f}},
      {axis_stick::from_controller(0.1f, -0.1f), {0.0f, 0.0f}},  // inside the dead zone
      {axis_stick::from_controller(1.0f, 0.0f), {1.0f, 0.0f}},
      {axis_stick::from_controller(1.0f, 1.0f), {d, d}},                // a square gate's corner held to 1
      {{3.0f, 4.0f}, {0.6f, 0.8f}},                                     // whatever is fed, length at most 1
      {{std::numeric_limits<float>::quiet_NaN(), 0.5f}, {0.6f, 0.8f}},  // not a number: the values stay
      {{std::numeric_limits<float>::infinity(), 0.0f}, {0.6f, 0.8f}},
      {axis_stick::from_controller(std::numeric_limits<float>::quiet_NaN(), 0.0f), {0.6f, 0.8f}},
      {{3e38f, 3e38f}, {d, d}},                                      // far but finite: held to 1
      {axis_stick::from_controller(1e30f, 0.0f), {1.0f, 0.0f}},      // axes beyond ±1 are held to it
      {axis_stick::from_controller(0.16f, 0.0f), {0.01176f, 0.0f}},  // rescaled past the dead zone
  };
  for (const Case& c : cases) {
    axis_stick::feed(c.deflection);
    EXPECT_NEAR(joystick_values().horizontal, c.values.x, 1e-5f);
    EXPECT_NEAR(joystick_values().vertical, c.values.y, 1e-5f);
  }
  // The upward half of the pull is dropped when only the horizontal axis is asked for.
  axis_stick::feed({0.5f, 0.5f}, JoystickAxes::Horizontal);
  EXPECT_EQ(joystick_values().vertical, 0.0f);
}

}  // namespace
}  // namespace wy
