/*
 * Checks how an Animator steps through the states of its controller, poses the child parts named
 * in a clip and fires the clip's timed events. The fixture builds a small truck hierarchy and logs
 * every event it binds as name@frame, so one list proves both order and timing. Tests ask for a
 * state with play or through a parameter, run whole frames, then read the parts' local transforms,
 * the state name or that log. Expected values assume 60 frames a second, with the first frame
 * already moving the clip to 1/60 s.
 */
#include "platform/animation/animator.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

// Runs an operation in its object's every-frame or after-move step.
class Probe : public Component {
 public:
  // Either step may be left unset. Calling an empty std::function throws, hence the checks below.
  std::function<void()> on_update;
  std::function<void()> on_late_update;
  void update() override {
    if (on_update) on_update();
  }
  void late_update() override {
    if (on_late_update) on_late_update();
  }
};

// A truck with an arm and a hammer on it; the swing turns the arm 90 degrees about x in
// 0.5 s and holds it, slides the hammer 2 units along z over the whole 0.6 s, and tells when
// the hammer should be solid.
class AnimatorTest : public ::testing::Test {
 protected:
  // The scene builder does nothing, so the hierarchy made here is all there is to pose. The
  // hammer's start position equals its first key in the swing, so starting the clip causes no
  // jump.
  AnimatorTest() : engine_({{"Test", [](Engine&) {}}}) {
    engine_.load_scene_now("Test");
    truck = &engine_.create("Truck");
    arm = &engine_.create("Arm", truck);
    hammer = &engine_.create("Hammer", arm);
    hammer->set_local_position({0.0f, 1.0f, 0.0f});
  }

  // Each call makes a new clip, so a test may change its copy without touching another's. Part
  // paths are relative to the truck that carries the Animator, which is why the hammer is
  // "Arm/Hammer". The arm has only rotation keys and the hammer only position keys. The arm's last
  // key is at 0.5 s in a 0.6 s clip, which leaves six frames that must hold 90 degrees.
  static std::shared_ptr<AnimationClip> swing_clip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "swing";
    clip->length = 0.6f;
    clip->parts.push_back({"Arm", {}, {{0.0f, glm::quat(1, 0, 0, 0)}, {0.5f, euler_degrees({90, 0, 0})}}, {}});
    clip->parts.push_back({"Arm/Hammer", {{0.0f, {0, 1, 0}}, {0.6f, {0, 1, 2}}}, {}, {}});
    clip->events = {{0.0f, "on"}, {0.5f, "off"}, {0.6f, "end"}};
    return clip;
  }

  // The hammer arm: "Rest" (still) and "Attack", which returns to "Rest" when it ends.
  static std::shared_ptr<AnimatorController> arm_controller() {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({.name = "Rest"});
    controller->states.push_back({.name = "Attack", .clip = swing_clip(), .next = "Rest"});
    return controller;
  }

  // The Animator starts in the controller's first state, here "Rest" or whatever the test put
  // first. The names are string literals, so the pointer copied into each handler stays valid for
  // as long as the handler does.
  Animator& add_animator(std::shared_ptr<AnimatorController> controller) {
    Animator& animator = truck->add<Animator>(std::move(controller));
    for (const char* name : {"on", "off", "end"})
      animator.bind_event(name, [this, name] { fired.push_back(std::string(name) + "@" + std::to_string(frame())); });
    return animator;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.run_frame();
  }
  // Frames run so far; inside a step, the number of the frame that is running.
  int frame() const { return static_cast<int>(engine_.time().frame) + 1; }
  // The angle of a quaternion carries no axis, so this reads as the swing's angle only while the
  // arm turns about a single axis.
  float arm_angle() const { return glm::degrees(glm::angle(arm->local_rotation())); }  // about x only

  Engine engine_;
  SceneObject* truck = nullptr;
  SceneObject* arm = nullptr;
  SceneObject* hammer = nullptr;
  std::vector<std::string> fired;
};

TEST_F(AnimatorTest, ClipMovesPartsAlongTheirKeysAndHoldsTheLastPose) {
  Animator& animator = add_animator(arm_controller());
  animator.play("Attack");
  // Expected pose after a number of frames n: the arm is at 3 degrees a frame up to 90, the hammer
  // at 2n/36. Frame 15 is 0.25 s, so 45 degrees and 30/36 = 2.5/3.
  struct Case {
    int frames_so_far;
    float arm_degrees;
    float hammer_z;
  };
  const Case cases[] = {
      {1, 3.0f, 2.0f / 36}, {15, 45.0f, 2.5f / 3}, {24, 72.0f, 4.0f / 3}, {30, 90.0f, 5.0f / 3}, {33, 90.0f, 5.5f / 3}};
  for (const Case& c : cases) {
    // Runs only the frames still needed, so the cases must be in ascending order. A smaller number
    // would run nothing and fail the assertion below.
    frames(c.frames_so_far - frame());
    ASSERT_EQ(frame(), c.frames_so_far);
    EXPECT_NEAR(arm_angle(), c.arm_degrees, 1e-2f) << "after frame " << c.frames_so_far;
    EXPECT_NEAR(hammer->local_position().z, c.hammer_z, 1e-4f) << "after frame " << c.frames_so_far;
    EXPECT_FLOAT_EQ(hammer->local_position().y, 1.0f);
    EXPECT_EQ(animator.state(), "Attack");
  }
  frames(3);  // frame 36 reaches the end: the end pose stays and the arm returns to rest
  EXPECT_NEAR(hammer->local_position().z, 2.0f, 1e-4f);
  EXPECT_NEAR(arm_angle(), 90.0f, 1e-2f);
  EXPECT_EQ(animator.state(), "Rest");
}

// Event times map to frames at 60 a second: time 0 falls in the first frame, 0.5 s in frame 30 and
// 0.6 s in frame 36. Running on to frame 40 shows that none fires twice once the arm is back at
// rest.
TEST_F(AnimatorTest, EventsFireOnTheFrameThatReachesTheirTime) {
  add_animator(arm_controller()).play("Attack");
  frames(40);
  EXPECT_THAT(fired, ElementsAre("on@1", "off@30", "end@36"));
}

// Asking for the state that is already playing must not restart it, or the clip would never get
// past its first frame. Once the swing has returned to "Rest", the next request is a real change
// and starts a new one.
TEST_F(AnimatorTest, RequestingThePlayingStateEveryFrameLetsEachSwingComplete) {
  Animator& animator = add_animator(arm_controller());
  Probe& script = truck->add<Probe>();
  script.on_update = [&] { animator.play("Attack"); };
  frames(80);
  // 0.6 s swings back to back: ended on frame 36, started again on frame 37.
  EXPECT_THAT(fired, ElementsAre("on@1", "off@30", "end@36", "on@37", "off@66", "end@72", "on@73"));
}

TEST_F(AnimatorTest, PoseIsWrittenAfterTheEveryFrameStepsAndBeforeTheAfterMoveSteps) {
  Animator& animator = add_animator(arm_controller());
  Probe& script = truck->add<Probe>();
  std::vector<float> seen_in_update;
  std::vector<float> seen_in_late_update;
  script.on_update = [&] {
    // Scales z to frames of swing: the hammer moves 2 units in 36 frames, so one frame reads as 1.
    seen_in_update.push_back(hammer->local_position().z * 36 / 2);
    animator.play("Attack");
  };
  script.on_late_update = [&] { seen_in_late_update.push_back(hammer->local_position().z * 36 / 2); };
  frames(2);
  ASSERT_EQ(seen_in_update.size(), 2u);
  // The first update still sees the start pose and the second sees what frame 1 wrote, one frame
  // behind. The late updates see the pose of their own frame, so a script that reads the hammer
  // there gets current positions.
  EXPECT_NEAR(seen_in_update[0], 0.0f, 1e-3f);
  EXPECT_NEAR(seen_in_update[1], 1.0f, 1e-3f);
  EXPECT_NEAR(seen_in_late_update[0], 1.0f, 1e-3f);
  EXPECT_NEAR(seen_in_late_update[1], 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, AClipWithoutLoopOrNextStopsAtItsEndAndAnotherRequestStartsItAgain) {
  auto controller = std::make_shared<AnimatorController>();
  // With no next state the machine stays in "Attack" at the end, merely no longer playing. That is
  // what lets play restart the same state here, although it is ignored while the clip runs. No
  // play call is needed for the first swing, as this is the first state.
  controller->states.push_back({.name = "Attack", .clip = swing_clip()});
  Animator& animator = add_animator(controller);
  frames(40);
  EXPECT_FALSE(animator.playing());
  EXPECT_EQ(animator.state(), "Attack");
  animator.play("Attack");
  EXPECT_TRUE(animator.playing());
  frames(1);
  EXPECT_THAT(fired, ElementsAre("on@1", "off@30", "end@36", "on@41"));
  // One frame into the new run, so the clip began again from zero rather than from its held end.
  EXPECT_NEAR(hammer->local_position().z, 2.0f / 36, 1e-4f);
}

TEST_F(AnimatorTest, LoopingClipWrapsItsPoseAndFiresItsEventsEveryCycle) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.0f;
  clip->loop = true;
  clip->parts.push_back({"Arm/Hammer", {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}}, {}, {}});
  clip->events = {{0.25f, "on"}};
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({.name = "Spin", .clip = clip});
  add_animator(controller);
  frames(90);
  // Frame 90 is 0.5 s into the second cycle, halfway from 0 to 4. The event at 0.25 s comes on
  // frame 15 and then every 60 frames.
  EXPECT_NEAR(hammer->local_position().x, 2.0f, 1e-3f);  // 1.5 s into a 1 s loop
  frames(60);
  EXPECT_THAT(fired, ElementsAre("on@15", "on@75", "on@135"));
}

TEST_F(AnimatorTest, FloatParameterMovesBetweenStatesAndScalesTheSpeed) {
  auto wheel = std::make_shared<AnimationClip>();
  wheel->length = 1.0f;
  wheel->loop = true;
  wheel->parts.push_back({"Arm/Hammer", {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}, {}, {}});
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Speed_f", 0.0f}};
  // The flag in a transition picks the side of the threshold: true leaves for "Drive" when Speed_f
  // is above 0.1, false returns to "Idle" when it is below.
  controller->states.push_back({.name = "Idle", .transitions = {{"Drive", "Speed_f", 0.1f, true}}});
  controller->states.push_back({.name = "Drive",
                                .clip = wheel,
                                .speed_parameter = "Speed_f",
                                .transitions = {{"Idle", "Speed_f", 0.1f, false}}});
  Animator& animator = add_animator(controller);
  frames(3);
  EXPECT_EQ(animator.state(), "Idle");
  animator.set_float("Speed_f", 0.5f);
  frames(1);  // the step that sees the parameter moves to Drive; the clip starts on the next one
  EXPECT_EQ(animator.state(), "Drive");
  frames(30);  // half a second at half speed
  // 30 frames are 0.5 s, played at speed 0.5, so the clip stands at 0.25 s and x at 0.25.
  EXPECT_NEAR(hammer->local_position().x, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(animator.get_float("Speed_f"), 0.5f);
  animator.set_float("Speed_f", 0.0f);
  frames(1);
  EXPECT_EQ(animator.state(), "Idle");
  EXPECT_NEAR(hammer->local_position().x, 0.25f, 1e-4f);  // a still state holds the pose
}

// Each Animator keeps its own state, so a script that requests "Idle" on one every frame must
// leave the swing on the other alone. The driving states have no clip and so write no pose over
// the arm's.
TEST_F(AnimatorTest, DrivingAndArmMachinesOnOneTruckDoNotCutEachOther) {
  auto driving = std::make_shared<AnimatorController>();
  driving->states.push_back({.name = "Idle"});
  driving->states.push_back({.name = "Speed"});
  Animator& anim = truck->add<Animator>(driving);
  Animator& arm_animator = add_animator(arm_controller());
  Probe& script = truck->add<Probe>();
  script.on_update = [&] { anim.play("Idle"); };
  arm_animator.play("Attack");
  frames(40);
  EXPECT_THAT(fired, ElementsAre("on@1", "off@30", "end@36"));
  EXPECT_EQ(anim.state(), "Idle");
}

// The frame number goes on counting through the pause and the inactive stretch while the clip
// stands still. The swing gets 15 + 15 frames, and its 0.5 s event therefore lands on frame 15 +
// 30 + 30 + 15 = 90.
TEST_F(AnimatorTest, NothingMovesWhileTheEngineIsPausedOrTheObjectIsInactive) {
  Animator& animator = add_animator(arm_controller());
  animator.play("Attack");
  frames(15);
  engine_.set_paused(true);
  frames(30);
  EXPECT_NEAR(hammer->local_position().z, 2.5f / 3, 1e-4f);
  engine_.set_paused(false);
  truck->set_active(false);
  frames(30);
  EXPECT_NEAR(hammer->local_position().z, 2.5f / 3, 1e-4f);
  truck->set_active(true);
  frames(15);  // 0.5 s of swing in all
  EXPECT_THAT(fired, ElementsAre("on@1", "off@90"));
}

// Both events are due in the same step. The first handler changes the state, after which the old
// clip's remaining events must be dropped, or "end" would fire for a swing that was already cut
// off.
TEST_F(AnimatorTest, AnEventOperationThatPlaysAnotherStateStopsTheRestOfTheStep) {
  auto controller = arm_controller();
  // Index 1 is "Attack" in arm_controller. Its clip is replaced before the Animator is made.
  controller->states[1].clip = [] {
    auto clip = swing_clip();
    clip->events = {{0.0f, "on"}, {0.0f, "end"}};
    return clip;
  }();
  Animator& animator = truck->add<Animator>(controller);
  animator.bind_event("on", [&] {
    fired.push_back("on");
    animator.play("Rest");
  });
  animator.bind_event("end", [&] { fired.push_back("end"); });
  animator.play("Attack");
  frames(2);
  EXPECT_THAT(fired, ElementsAre("on"));
  EXPECT_EQ(animator.state(), "Rest");
}

// State names are case-sensitive. A wrong one leaves a line in the log and has no effect on the
// swing, which at frame 11 of 36 is still under way.
TEST_F(AnimatorTest, UnknownStateIsLoggedAndTheCurrentOneKeepsPlaying) {
  Animator& animator = add_animator(arm_controller());
  animator.play("Attack");
  frames(10);
  animator.play("attack");
  frames(1);
  EXPECT_EQ(animator.state(), "Attack");
  EXPECT_TRUE(engine_.log().contains("Animator on Truck has no state 'attack'"));
}

}  // namespace
}  // namespace wy::test
