// Buttons on a canvas under the mouse and fingers: where a press lands, when a press clicks,
// and how presses are shared with the on-screen joystick.
#include "platform/ui/canvas_pointers.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

// Drives buttons, panels and the joystick through the same presses a player makes and checks who
// receives them. The fixture builds an engine with a canvas and a plain panel object, and its
// buttons append their names to one string, so the order and number of clicks can be compared as
// text. Presses go through CanvasPointers, which remembers by pointer id what a press landed on
// until it is let go. The tests cover hit boxes, click sequences, sharing with the joystick, the
// back key, and panels that block what lies behind them. Points are in screen pixels from the
// bottom-left.
constexpr glm::ivec2 kReference{1280, 720};

// A canvas with one panel, and buttons that count their clicks.
class CanvasFixture : public ::testing::Test {
 protected:
  // The joystick's values live outside the engine, so what one test steered would otherwise leak
  // into the next.
  void SetUp() override { joystick_values() = {}; }

  // The action keeps the name as a pointer, so callers must pass text that outlives the button,
  // such as a literal. Two clicks on "b" read as "b;b;".
  Button& make_button(const char* name, glm::vec2 size = {200.0f, 100.0f}, SceneObject* parent = nullptr) {
    auto& button = engine.create(name, parent != nullptr ? parent : &panel).add<Button>(name, [this, name] {
      clicks += name;
      clicks += ";";
    });
    button.size = size;
    return button;
  }

  // Must stay above canvas and panel: members are initialised in the order they are declared, and
  // both are created through the engine.
  Engine engine{SceneList{}};
  SceneObject& canvas = [this]() -> SceneObject& {
    SceneObject& object = engine.create("Canvas");
    object.add<Canvas>();
    return object;
  }();
  // A plain object without a Panel component, so it groups buttons but does not block presses on
  // what lies behind it.
  SceneObject& panel = engine.create("panel", &canvas);
  std::string clicks;
};

// One placement of a 200 × 100 button, one screen and one press. Position is in reference pixels,
// while the point is in the screen's own pixels.
struct HitCase {
  const char* name;
  glm::vec2 anchor, position, pivot;
  glm::ivec2 screen;
  glm::vec2 point;  // screen pixels from the bottom-left
  bool hit;
};

class ButtonHits : public CanvasFixture, public ::testing::WithParamInterface<HitCase> {};

// The expected value is the button itself or null, so a miss must find nothing at all.
TEST_P(ButtonHits, PressLandsOnTheButtonsBoxOnly) {
  const HitCase& c = GetParam();
  Button& button = make_button("b");
  button.anchor = c.anchor;
  button.position = c.position;
  button.pivot = c.pivot;
  EXPECT_EQ(button_at(engine, c.point, c.screen), c.hit ? &button : nullptr);
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kNone{0.0f, 0.0f};
// A 200 × 100 button; centred, its box is x 540 … 740, y 310 … 410 at 1280 × 720.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ButtonHits,
    ::testing::Values(HitCase{"Middle", kCentre, kNone, kCentre, kReference, {640, 360}, true},
                      HitCase{"LeftEdge", kCentre, kNone, kCentre, kReference, {540, 360}, true},
                      HitCase{"LeftOfIt", kCentre, kNone, kCentre, kReference, {539.5f, 360}, false},
                      HitCase{"TopRightCorner", kCentre, kNone, kCentre, kReference, {740, 410}, true},
                      HitCase{"RightOfIt", kCentre, kNone, kCentre, kReference, {740.5f, 410}, false},
                      HitCase{"AboveIt", kCentre, kNone, kCentre, kReference, {740, 410.5f}, false},
                      HitCase{"BelowIt", kCentre, kNone, kCentre, kReference, {640, 309}, false},
                      // 20 in from the safe area's bottom-right corner (1241.6, 21.6), 3 % in from
                      // the screen's: x 1021.6 … 1221.6, y 41.6 … 141.6.
                      HitCase{"CornerAnchored", {1, 0}, {-20, 20}, {1, 0}, kReference, {1215, 45}, true},
                      HitCase{"PastCornerMargin", {1, 0}, {-20, 20}, {1, 0}, kReference, {1225, 45}, false},
                      HitCase{"BelowCornerMargin", {1, 0}, {-20, 20}, {1, 0}, kReference, {1215, 40}, false},
                      // Twice the pixels: reference pixels are two screen pixels.
                      HitCase{"DoubleSize", kCentre, kNone, kCentre, {2560, 1440}, {1085, 720}, true},
                      HitCase{"DoubleSizeOff", kCentre, kNone, kCentre, {2560, 1440}, {1075, 720}, false},
                      // A wider screen: anchors follow its width, sizes its shorter side. The safe
                      // area's top-right corner is (1862.4, 698.4).
                      HitCase{"WideRight", {1, 1}, kNone, {1, 1}, {1920, 720}, {1855, 690}, true},
                      HitCase{"WideInTheNotch", {1, 1}, kNone, {1, 1}, {1920, 720}, {1900, 690}, false},
                      HitCase{"WideWhereNarrowWas", {1, 1}, kNone, {1, 1}, {1920, 720}, {1210, 690}, false},
                      // Portrait: the shorter side is the width, so the button keeps its pixels.
                      HitCase{"PortraitMiddle", kCentre, kNone, kCentre, {720, 1280}, {455, 685}, true},
                      HitCase{"PortraitNotStretched", kCentre, kNone, kCentre, {720, 1280}, {465, 640}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasFixture, OnlyPlacedLiveButtonsOnALiveCanvasTakePresses) {
  Button& shown = make_button("shown");
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), &shown);

  panel.set_active(false);
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), nullptr) << "under an inactive panel";
  panel.set_active(true);
  shown.set_enabled(false);
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), nullptr) << "disabled";
  shown.set_enabled(true);
  // Turns off the canvas component alone; the objects below it remain active, and still no button
  // may take the press.
  canvas.get<Canvas>()->set_enabled(false);
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), nullptr) << "on a disabled canvas";
  canvas.get<Canvas>()->set_enabled(true);

  // A zero size means the button has no place on the canvas, so it can be pressed by scripts but
  // not by a pointer.
  shown.size = {};
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), nullptr) << "not placed: scripts only";
  shown.size = {200, 100};
  SceneObject& loose = engine.create("loose");
  // Large enough to cover the pressed point if it counted, and created later than the other
  // button, so only its lack of a canvas keeps it from winning.
  loose.add<Button>("loose", [] {}).size = {2000, 2000};
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), &shown) << "a button outside any canvas";
}

TEST_F(CanvasFixture, OverlappingButtonsGiveThePressToTheOneDrawnLast) {
  make_button("under");
  Button& over = make_button("over", {100, 100});
  EXPECT_EQ(button_at(engine, {640, 360}, kReference), &over);
  // The smaller button spans x 590 … 690, so 560 lies beside it but still within 540 … 740 of the
  // one below.
  EXPECT_EQ(button_at(engine, {560, 360}, kReference)->action(), "under");
}

// These three helpers fix the screen at 1280 × 720 and use pointer -1 unless told otherwise, which
// suits sequences with a single pointer.
void down(CanvasPointers& p, Engine& e, glm::vec2 at, std::int64_t pointer = -1) { p.down(e, pointer, at, kReference); }
void move(CanvasPointers& p, Engine& e, glm::vec2 at, std::int64_t pointer = -1) { p.move(e, pointer, at, kReference); }
void up(CanvasPointers& p, Engine& e, glm::vec2 at, std::int64_t pointer = -1) { p.up(e, pointer, at, kReference); }

constexpr glm::vec2 kOn{640, 360};
// Outside the boxes of both buttons used in the press sequences: 900 lies right of their shared
// edge at 740.
constexpr glm::vec2 kOff{900, 600};
constexpr glm::vec2 kOnOther{640, 560};

// One event of a sequence. HidePanel and DestroyButton make no use of the point or the pointer.
struct Step {
  enum Kind { Down, Move, Up, HidePanel, DestroyButton } kind;
  glm::vec2 at{0.0f};
  std::int64_t pointer = -1;
};

// The clicks text is the whole expected record, so an empty one means that no button may have
// fired.
struct PressCase {
  const char* name;
  std::vector<Step> steps;
  const char* clicks;
};

class ButtonPresses : public CanvasFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPresses, ClickOnReleaseOverTheButtonThatWasPressed) {
  make_button("b");
  make_button("other").position = {0, 200};  // x 540 … 740, y 510 … 610
  CanvasPointers pointers;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Down:
        down(pointers, engine, step.at, step.pointer);
        break;
      case Step::Move:
        move(pointers, engine, step.at, step.pointer);
        break;
      case Step::Up:
        up(pointers, engine, step.at, step.pointer);
        break;
      case Step::HidePanel:
        panel.set_active(false);
        break;
      case Step::DestroyButton:
        // A frame runs before the next step, so the release arrives after the engine has dealt
        // with the destroyed button. The pointers must then neither click it nor touch it.
        engine.destroy(*engine.find("b"));
        engine.run_frame();
        break;
    }
  }
  EXPECT_EQ(clicks, GetParam().clicks);
}

// A click needs the press and the release on the same button; where the pointer went in between
// does not matter. DragOffAndBack therefore clicks, while LetGoOverAnotherButton clicks neither
// the button it left nor the one it reached.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonPresses,
    ::testing::Values(
        PressCase{"Tap", {{Step::Down, kOn}, {Step::Up, kOn}}, "b;"},
        PressCase{"DragOffAndLetGo", {{Step::Down, kOn}, {Step::Move, kOff}, {Step::Up, kOff}}, ""},
        PressCase{"DragOffAndBack", {{Step::Down, kOn}, {Step::Move, kOff}, {Step::Move, kOn}, {Step::Up, kOn}}, "b;"},
        PressCase{"PressedElsewhereLetGoOver", {{Step::Down, kOff}, {Step::Up, kOn}}, ""},
        PressCase{"LetGoOverAnotherButton", {{Step::Down, kOn}, {Step::Up, kOnOther}}, ""},
        PressCase{"PanelHiddenWhileHeld", {{Step::Down, kOn}, {Step::HidePanel}, {Step::Up, kOn}}, ""},
        PressCase{"DestroyedWhileHeld", {{Step::Down, kOn}, {Step::DestroyButton}, {Step::Up, kOn}}, ""},
        // The second finger pressed "other", so letting it go over "b" clicks neither.
        PressCase{"TwoFingersEachTheirOwn",
                  {{Step::Down, kOn, 1}, {Step::Down, kOnOther, 2}, {Step::Up, kOn, 2}, {Step::Up, kOn, 1}},
                  "b;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasFixture, ButtonShowsPressedOnlyWhileHeldOverIt) {
  Button& button = make_button("b");
  CanvasPointers pointers;
  down(pointers, engine, kOn);
  EXPECT_TRUE(button.pressed());
  // Dragging off clears the pressed look but does not give up the press, which is why coming back
  // shows it again without a new down.
  move(pointers, engine, kOff);
  EXPECT_FALSE(button.pressed()) << "dragged off";
  move(pointers, engine, kOn);
  EXPECT_TRUE(button.pressed()) << "back over it";
  up(pointers, engine, kOn);
  EXPECT_FALSE(button.pressed());
}

// A joystick whose reach covers the button's box: presses on the button stay the button's.
TEST_F(CanvasFixture, JoystickNeverTakesAPressThatAButtonTook) {
  make_button("b");
  auto& stick = engine.create("Joystick", &canvas).add<Joystick>();
  stick.rest_point = glm::vec2(640, 300) - glm::vec2(38.4f, 21.6f);  // (640, 300) on the screen
  // The press at (640, 360) is 60 from the rest point, well within 400, so the joystick would take
  // it if buttons were not asked first.
  stick.touch_radius = 400;
  CanvasPointers pointers;

  down(pointers, engine, kOn, 1);
  // This point lies just under the button's box, which starts at y 310, and within the joystick's
  // reach. The press still belongs to the button, so the joystick must not pick it up halfway.
  move(pointers, engine, {700, 300}, 1);
  EXPECT_FALSE(stick.held());
  EXPECT_EQ(joystick_values().horizontal, 0.0f);
  up(pointers, engine, kOn, 1);
  EXPECT_EQ(clicks, "b;");

  down(pointers, engine, {640, 250}, 2);  // below the button, within the joystick's reach
  ASSERT_TRUE(stick.held());
  // The finger is now 100 pixels right of the rest point and level with it, which reads as full
  // deflection.
  move(pointers, engine, {740, 300}, 2);
  EXPECT_FLOAT_EQ(joystick_values().horizontal, 1.0f);

  // A second finger taps the button while the first keeps steering.
  down(pointers, engine, kOn, 3);
  up(pointers, engine, kOn, 3);
  EXPECT_EQ(clicks, "b;b;");
  EXPECT_TRUE(stick.held());
  EXPECT_FLOAT_EQ(joystick_values().horizontal, 1.0f);

  // Letting go of the steering finger must bring the value back to 0, or the player would keep
  // moving with no finger on the screen.
  up(pointers, engine, {740, 300}, 2);
  EXPECT_FALSE(stick.held());
  EXPECT_EQ(joystick_values().horizontal, 0.0f);
}

// The joystick works in reference pixels from the canvas's safe area, whatever the screen's
// pixels: at 2560 × 1440 a reference pixel is two, and the safe area starts 3 % in.
TEST_F(CanvasFixture, JoystickTakesPressesInSafeAreaUnits) {
  auto& stick = engine.create("Joystick", &canvas).add<Joystick>();
  stick.rest_point = {160, 160};
  stick.movement_range = 100;
  stick.touch_radius = 10;
  CanvasPointers pointers;
  // The rest point in screen pixels: 160 units plus the safe area's offset, times two, which gives
  // (396.8, 363.2).
  const glm::vec2 rest{(160 + 38.4f) * 2, (160 + 21.6f) * 2};
  // 24 screen pixels are 12 units, beyond the touch radius of 10. Had the screen's pixels been
  // used for the radius of a doubled one, 24 would still miss, so the 0.5 further down is what
  // pins the scale.
  pointers.down(engine, 7, rest + glm::vec2(0, 24), {2560, 1440});
  EXPECT_FALSE(stick.held()) << "12 units off the rest point";
  // The same pointer id presses again: a press that nothing took must not stand in the way of a
  // later one.
  pointers.down(engine, 7, rest, {2560, 1440});
  ASSERT_TRUE(stick.held());
  // 100 screen pixels are 50 units, half of the movement range of 100, hence 0.5.
  pointers.move(engine, 7, rest + glm::vec2(100, 0), {2560, 1440});
  EXPECT_FLOAT_EQ(joystick_values().horizontal, 0.5f);
}

TEST_F(CanvasFixture, OnlyPressableButtonIsTheOneAPlayerCanSee) {
  Button& first = make_button("first");
  SceneObject& hidden_panel = engine.create("hidden", &canvas);
  make_button("hidden button", {200, 100}, &hidden_panel);
  hidden_panel.set_active(false);
  // This button is given no size, so it is not on the screen and must not count as a second one.
  engine.create("script only", &canvas).add<Button>("script only", [] {});
  EXPECT_EQ(only_pressable_button(engine), &first);

  hidden_panel.set_active(true);
  EXPECT_EQ(only_pressable_button(engine), nullptr) << "two on the screen: no key stands for either";
  panel.set_active(false);
  // With the first panel hidden, the button on the other panel is the single one left.
  EXPECT_EQ(only_pressable_button(engine)->action(), "hidden button");
}

// The back key presses the back button of the layer a player can press: the panel on top, else
// the screen's own; a layer without one lets the key do nothing, never a button behind it.
TEST_F(CanvasFixture, TheBackKeyPressesTheBackButtonOfTheLayerOnTop) {
  // An ordinary button in the same layer, there to show that the back key looks for answers_back
  // and does not take the first button it finds.
  make_button("play");
  make_button("menu", {200, 100}).answers_back = true;
  press_back(engine);
  EXPECT_EQ(clicks, "menu;");

  SceneObject& exit = engine.create("exit", &canvas);
  // The Panel component is what makes this object a layer of its own, over the canvas's buttons.
  // The "menu" button stays active behind it and must not be reached.
  exit.add<Panel>();
  make_button("yes", {200, 100}, &exit);
  make_button("no", {200, 100}, &exit).answers_back = true;
  press_back(engine);
  EXPECT_EQ(clicks, "menu;no;");

  SceneObject& notice = engine.create("notice", &canvas);
  notice.add<Panel>();
  make_button("ok", {200, 100}, &notice);
  // The newest panel holds a button, but not one that answers back. The search stops there and
  // does not go on to "no" or "menu" further behind.
  press_back(engine);
  EXPECT_EQ(clicks, "menu;no;") << "the panel on top has no back button";
  EXPECT_EQ(back_button(engine), nullptr);

  notice.set_active(false);
  exit.set_active(false);
  // With both panels hidden the screen's own layer is on top again, and its back button is found
  // by name and disabled, so the key has nothing to press.
  engine.find_required("menu").get<Button>()->set_enabled(false);
  press_back(engine);
  EXPECT_EQ(clicks, "menu;no;") << "a back button that cannot be pressed";
}

// A panel that shows takes the presses: the buttons and the joystick behind it wait, and its own
// buttons (its children's) work; with two panels, the one drawn last.
TEST_F(CanvasFixture, APanelOnTheScreenTakesThePressesFromWhatLiesBehindIt) {
  make_button("behind", {200, 100});
  auto& stick = engine.create("Joystick", &canvas).add<Joystick>();
  // On the screen the joystick rests at (640, 200), exactly where the second pointer presses
  // below, so only the panel can keep it from being held.
  stick.rest_point = glm::vec2(640, 200) - glm::vec2(38.4f, 21.6f);
  stick.touch_radius = 100;
  SceneObject& exit = engine.create("exit", &canvas);
  exit.add<Panel>();
  Button& yes = make_button("yes", {200, 100}, &exit);
  // Moves the button's box to y 460 … 560, clear of the one behind it at 310 … 410. A press at
  // (640, 360) thus hits no button of the panel and must be swallowed, not passed on.
  yes.position = {0, 150};
  CanvasPointers pointers;

  down(pointers, engine, kOn);
  up(pointers, engine, kOn);
  down(pointers, engine, {640, 200}, 2);
  EXPECT_FALSE(stick.held()) << "the joystick waits behind the panel";
  down(pointers, engine, {640, 510});
  up(pointers, engine, {640, 510});
  EXPECT_EQ(clicks, "yes;");
  EXPECT_EQ(only_pressable_button(engine), &yes);

  SceneObject& over = engine.create("over", &canvas);
  // This panel has no buttons at all, yet it blocks the ones behind it just the same.
  over.add<Panel>();
  down(pointers, engine, {640, 510});
  up(pointers, engine, {640, 510});
  EXPECT_EQ(clicks, "yes;") << "the newer panel lies over the first";
  over.set_active(false);
  // Both panels have to go before the screen's own button works again, which shows that it was
  // waiting and not lost.
  exit.set_active(false);
  down(pointers, engine, kOn);
  up(pointers, engine, kOn);
  EXPECT_EQ(clicks, "yes;behind;");
}

TEST_F(CanvasFixture, LabelSitsOnTheButtonsCentre) {
  Button& button = make_button("b");
  // Placed off-centre, with its pivot in a corner, so that an error in the use of anchor, pivot or
  // position would shift the label. The box is x 1021.6 … 1221.6, y 41.6 … 141.6, and its centre
  // (1121.6, 91.6).
  button.anchor = {1, 0};
  button.pivot = {1, 0};
  button.position = {-20, 20};
  const Text& label = add_button_label(button, "GO", 40);
  const CanvasFrame frame = canvas_frame(*canvas.get<Canvas>(), kReference);
  const CanvasBox box = canvas_box(button, frame);
  const glm::vec2 centre = (box.min + box.max) * 0.5f;
  // The label's position is added to the point its own anchor stands for, so the check holds
  // whichever anchor the label was given.
  EXPECT_NEAR(frame.at(label.anchor).x + label.position.x, centre.x, 1e-3f);
  EXPECT_NEAR(frame.at(label.anchor).y + label.position.y, centre.y, 1e-3f);
  EXPECT_EQ(label.pivot, glm::vec2(0.5f));
  // The label is a component of the button's own object, so it is shown and hidden together with
  // it.
  EXPECT_EQ(&button.object(), &label.object());
}

}  // namespace
}  // namespace wy
