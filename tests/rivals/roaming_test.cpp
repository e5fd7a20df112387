/*
 * Pins how a rival roams: a fixed 0.15 unit step per frame toward Target, a timer that leads to a
 * new random target after newtarget seconds, and growth that only EnemyScript1 has. The tests make
 * a rival through the fixture, set its fields directly, run whole frames and compare the resulting
 * state. Within a frame the order is step, count time, choose and face, so an expected target is
 * predicted from the position after the step. Frame rate, scores and the random source live in
 * shared state that carries over between the cases of one test, so cases set what they vary and
 * destroy their rival before the next.
 */
#include "rivals/roaming.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "match/match_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "support/idle_controller.hpp"

namespace wy::test {
namespace {

constexpr std::uint64_t kSeed = 1234;
constexpr glm::vec3 kStart{38.0f, 0.56f, -114.0f};

// A yard with a match controller (registered, but switched off so it does not respawn or grow
// anything) and one rival carrying the roaming component R.
class RoamingFixture : public ::testing::Test {
 protected:
  RoamingFixture() : engine_(SceneList{{"Yard", [](Engine&) {}}}) {}

  void SetUp() override {
    engine_.load_scene_now("Yard");
    engine_.random().set_seed(kSeed);
    register_idle_controller(engine_);
  }

  // Set newtarget on the returned component before running a frame if the test needs a steady
  // Target: left at its default of zero, the first frame already replaces Target.
  template <class R>
  R& make_rival(const glm::vec3& at = kStart) {
    SceneObject& rival = engine_.create("rival");
    rival.set_position(at);
    return rival.add<R>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.run_frame();
  }
  scoremanager& controller() { return *scoremanager::_instance; }
  // The draws newtargets() must make next: x, then z, from the game's one random source.
  glm::vec3 next_target_from(const glm::vec3& p) {
    // Drawing from a copy leaves the engine's source where it was, so the component then makes
    // these same draws. Call this just before the code under test; any draw in between would shift
    // the prediction.
    Random copy = engine_.random();
    const float x = copy.range(p.x - 100.0f, p.x + 100.0f);
    const float z = copy.range(p.z - 100.0f, p.z + 100.0f);
    return {x, p.y, z};
  }

  Engine engine_;
};

void expect_near(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(RoamingFixture, StepsAFixedDistancePerFrameWhateverTheFrameRate) {
  struct Case {
    int frame_rate;
    glm::vec3 target;
    glm::vec3 after_one_frame;
  };
  // The third offset is 5 units long, so a 0.15 step covers 0.03 of it: 3 * 0.03 = 0.09 up and -4
  // * 0.03 = -0.12 along z. The fourth is about 0.112 long, less than one step, so the rival must
  // stop on the target instead of overshooting.
  const Case cases[] = {
      {60, kStart + glm::vec3(10.0f, 0.0f, 0.0f), kStart + glm::vec3(0.15f, 0.0f, 0.0f)},
      {30, kStart + glm::vec3(10.0f, 0.0f, 0.0f), kStart + glm::vec3(0.15f, 0.0f, 0.0f)},
      {60, kStart + glm::vec3(0.0f, 3.0f, -4.0f), kStart + glm::vec3(0.0f, 0.09f, -0.12f)},  // along the line
      {60, kStart + glm::vec3(0.1f, 0.0f, 0.05f), kStart + glm::vec3(0.1f, 0.0f, 0.05f)},    // lands on it
      {60, kStart, kStart},                                                                  // stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame_rate << " fps toward (" << c.target.x << ", " << c.target.y << ", "
                                    << c.target.z << ")");
    engine_.set_target_frame_rate(c.frame_rate);
    auto& roaming = make_rival<EnemyScript>();
    // A hundred seconds keeps the timer from replacing the hand-set Target during the single frame
    // measured.
    roaming.newtarget = 100.0f;
    roaming.Target = c.target;
    const glm::quat heading = euler_degrees({0.0f, 30.0f, 0.0f});
    roaming.object().set_rotation(heading);

    frames(1);
    // Near 114 neighbouring floats lie about 7.6e-6 apart, so this tolerance leaves room for
    // little more than one rounding step.
    expect_near(roaming.object().position(), c.after_one_frame, 1e-5f);
    EXPECT_EQ(roaming.object().rotation(), heading);  // the step never turns the rival
    engine_.destroy(roaming.object());
    frames(1);
  }
}

TEST_F(RoamingFixture, NewTargetIsDrawnXThenZWithinHundredUnitsAtTheRivalsHeightAndFaced) {
  auto& roaming = make_rival<EnemyScript>();
  roaming.object().set_rotation(euler_degrees({25.0f, 0.0f, 10.0f}));  // tilted, say by a swing at a roof
  for (int draw = 0; draw < 200; ++draw) {
    const glm::vec3 p = roaming.object().position();
    // Predicted before the call, because newtargets() uses up the draws. Both sides then do the
    // same float arithmetic, which is why the target can be compared exactly.
    const glm::vec3 want = next_target_from(p);
    roaming.newtargets();

    ASSERT_EQ(roaming.Target, want);
    ASSERT_LE(std::abs(roaming.Target.x - p.x), 100.0f);
    ASSERT_LE(std::abs(roaming.Target.z - p.z), 100.0f);
    // The target shares the rival's height, so a level rival can face it fully and the dot product
    // reaches 1. Only the first draw starts from the tilt; later ones start from the levelled
    // heading.
    const glm::vec3 forward = roaming.object().forward();
    const glm::vec3 toward = glm::normalize(roaming.Target - p);
    ASSERT_NEAR(glm::dot(forward, toward), 1.0f, 1e-5f);
    expect_near(roaming.object().up(), kUp, 1e-5f);  // turned about the vertical only
    roaming.object().set_position(roaming.Target);   // roam on from there
  }
}

TEST_F(RoamingFixture, ChoosesEveryNewtargetSecondsAndDrivesTwentySevenUnitsPerThreeSeconds) {
  auto& roaming = make_rival<EnemyScript>();
  roaming.newtarget = 3.0f;
  roaming.Target = kStart + glm::vec3(0.0f, 0.0f, 1000.0f);
  const glm::vec3 first = roaming.Target;

  // One frame short of the choice: 179 / 60 is about 2.983 s. The target 1000 units away cannot be
  // reached meanwhile, so each frame moves a full step.
  frames(179);
  EXPECT_EQ(roaming.Target, first);
  EXPECT_NEAR(roaming.timer, 179.0f / 60.0f, 1e-4f);

  // Frame 180 drives its step, then counts its time to 3 s and chooses.
  const glm::vec3 before = roaming.object().position() + glm::vec3(0.0f, 0.0f, 0.15f);
  const glm::vec3 want = next_target_from(before);
  frames(1);
  // 180 steps of 0.15 make 27 units; choosing a target in the last frame adds no movement of its
  // own.
  EXPECT_NEAR(glm::distance(roaming.object().position(), kStart), 27.0f, 1e-3f);
  EXPECT_EQ(roaming.Target, want);
  EXPECT_EQ(roaming.timer, 0.0f);

  // The timer restarts from exactly zero, so the second choice again takes 180 frames, not 179.
  const glm::vec3 second = roaming.Target;
  frames(179);
  EXPECT_EQ(roaming.Target, second);
  frames(1);
  EXPECT_NE(roaming.Target, second);
}

TEST_F(RoamingFixture, TimerAtOrJustShortOfNewtargetChoosesInThatFrame) {
  engine_.set_target_frame_rate(64);  // a frame time that floats hold exactly
  struct Case {
    float newtarget;
    float timer_before;
    bool chooses;
  };
  // One frame is 1/64 = 0.015625 s. Starting from 0.484375 the count reaches exactly 0.5 and
  // chooses; starting 1e-5 lower it ends near 0.49999 and must still choose, so the comparison
  // needs some slack. From 0.46875 it reaches only 0.484375 and waits.
  const Case cases[] = {
      {0.0f, 0.0f, true},                      // the class default: a new target every frame
      {0.5f, 0.5f - 1.0f / 64, true},          // exactly equal after the frame
      {0.5f, 0.5f - 1.0f / 64 - 1e-5f, true},  // a float sum's shortfall
      {0.5f, 0.5f - 2.0f / 64, false},         // a frame short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "newtarget " << c.newtarget << ", timer " << c.timer_before);
    auto& roaming = make_rival<EnemyScript>();
    roaming.newtarget = c.newtarget;
    roaming.timer = c.timer_before;
    // With the target on the rival itself the step moves nothing, and a Target that differs
    // afterwards can only come from a new choice.
    roaming.Target = kStart;
    frames(1);
    EXPECT_EQ(roaming.Target != kStart, c.chooses);
    EXPECT_EQ(roaming.timer == 0.0f, c.chooses);
    engine_.destroy(roaming.object());
    frames(1);
  }
}

TEST_F(RoamingFixture, NewtargetOfZeroDrawsAndFacesANewTargetEveryFrame) {
  auto& roaming = make_rival<EnemyScript>();
  for (int frame = 0; frame < 5; ++frame) {
    // Repeats the frame's step first, since the draw ranges are centred on where the rival has
    // arrived, not where the frame began. In the first pass Target still holds its default, the
    // origin.
    const glm::vec3 moved = move_towards(roaming.object().position(), roaming.Target, 0.15f);
    const glm::vec3 want = next_target_from(moved);
    frames(1);
    ASSERT_EQ(roaming.Target, want);
    ASSERT_NEAR(glm::dot(roaming.object().forward(), glm::normalize(want - moved)), 1.0f, 1e-5f);
  }
}

TEST_F(RoamingFixture, StartsTowardTheOriginUntilTheFirstChoice) {
  auto& roaming = make_rival<EnemyScript>();
  roaming.newtarget = 10.0f;
  frames(1);
  // The direction includes height, so the rival also sinks slightly from 0.56 toward y = 0.
  expect_near(roaming.object().position(), kStart + glm::normalize(-kStart) * 0.15f, 1e-5f);
}

TEST_F(RoamingFixture, RivalOnItsTargetStaysThereFacingTheSameWay) {
  auto& roaming = make_rival<EnemyScript>();
  roaming.newtarget = 1.0f;
  roaming.Target = kStart;
  const glm::quat heading = euler_degrees({0.0f, 75.0f, 0.0f});
  roaming.object().set_rotation(heading);
  // At 60 frames per second this stops one frame before the one-second choice. A zero distance
  // gives no direction to normalise, so position and heading must come through these frames
  // exactly unchanged.
  frames(59);
  EXPECT_EQ(roaming.object().position(), kStart);
  EXPECT_EQ(roaming.object().rotation(), heading);
  frames(1);
  EXPECT_NE(roaming.Target, kStart);
}

TEST_F(RoamingFixture, SwitchedOffOrDeactivatedItNeitherMovesNorCountsAndResumesAsItWas) {
  // Switched off: a halt for the player's truck. Deactivated: a wreck until the respawn, which
  // puts the rival back at its spawn point.
  for (const bool wreck : {false, true}) {
    SCOPED_TRACE(wreck ? "wrecked" : "halted");
    auto& roaming = make_rival<EnemyScript>();
    roaming.newtarget = 3.0f;
    roaming.Target = kStart + glm::vec3(50.0f, 0.0f, 0.0f);
    frames(60);
    const glm::vec3 at = roaming.object().position();
    const float timer = roaming.timer;

    if (wreck)
      roaming.object().set_active(false);
    else
      roaming.set_enabled(false);
    // The timer stands near 1 s here, and 120 frames are 2 s more: a count that kept running would
    // reach newtarget and replace the target.
    frames(120);
    EXPECT_EQ(roaming.object().position(), at);
    EXPECT_EQ(roaming.timer, timer);

    if (wreck) {
      roaming.object().set_active(true);
      roaming.object().set_position(kStart);
    } else {
      roaming.set_enabled(true);
    }
    // Read after the wreck has been put back, so the step is measured from kStart in that case and
    // from the halt position in the other. The target lies straight along +x from both, so one
    // expected step fits both.
    const glm::vec3 from = roaming.object().position();
    frames(1);
    // Still heading for the old target, with the old count.
    EXPECT_EQ(roaming.Target, kStart + glm::vec3(50.0f, 0.0f, 0.0f));
    expect_near(roaming.object().position(), from + glm::vec3(0.15f, 0.0f, 0.0f), 1e-5f);
    EXPECT_NEAR(roaming.timer, timer + 1.0f / 60, 1e-6f);
    engine_.destroy(roaming.object());
    frames(1);
  }
}

TEST_F(RoamingFixture, LooksUpTheAgentOnItsObjectOnceWhenFirstEnabled) {
  auto& with_agent = make_rival<EnemyScript>();
  // Added after the script but before any frame, and still found later: the lookup waits for the
  // first enabled frame instead of happening when the script is added.
  auto& agent = with_agent.object().add<NavigationAgent>();
  with_agent.set_enabled(false);  // as the arena holds it until the start button
  frames(1);
  EXPECT_FALSE(with_agent.nav);
  with_agent.set_enabled(true);
  frames(1);
  EXPECT_EQ(with_agent.nav.get(), &agent);

  auto& without = make_rival<EnemyScript>();
  // This frame spends the single lookup while there is no agent, so the one added next stays
  // unknown to the script.
  frames(1);
  EXPECT_FALSE(without.nav);
  without.object().add<NavigationAgent>();
  without.set_enabled(false);
  frames(1);
  without.set_enabled(true);
  frames(1);
  EXPECT_FALSE(without.nav);  // re-enabling does not look again
}

TEST_F(RoamingFixture, OnlyEnemyScript1GrowsWhileRivalTwoHasAHundredPoints) {
  struct Case {
    bool variant1;
    int enemy2score;
    float scale;
  };
  // The threshold includes 100 itself: 99 leaves the scale at 1, 100 gives 2.2, and 180 gives the
  // same 2.2, so growth does not build up with the score.
  const Case cases[] = {
      {true, 99, 1.0f}, {true, 100, 2.2f}, {true, 180, 2.2f}, {false, 100, 1.0f}, {false, 180, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.variant1 ? "EnemyScript1" : "EnemyScript") << ", enemy2score "
                                    << c.enemy2score);
    // The casts give both branches one common type, and only the chosen branch runs, so each case
    // makes a single rival.
    RivalRoaming& roaming = c.variant1 ? static_cast<RivalRoaming&>(make_rival<EnemyScript1>())
                                       : static_cast<RivalRoaming&>(make_rival<EnemyScript>());
    roaming.newtarget = 100.0f;
    controller().enemy2score = c.enemy2score;
    controller().enemy1score = 500;  // other rivals' scores play no part
    frames(1);
    EXPECT_EQ(roaming.object().local_scale(), glm::vec3(c.scale));
    engine_.destroy(roaming.object());
    frames(1);
  }
}

TEST_F(RoamingFixture, EnemyScript1HoldsItsScaleEveryFrameAndNeverShrinksBack) {
  auto& roaming = make_rival<EnemyScript1>();
  roaming.newtarget = 100.0f;
  controller().enemy2score = 100;
  frames(1);
  // A scale written only once, on crossing the threshold, would leave 3.2 standing; the next frame
  // has to bring back 2.2.
  roaming.object().set_local_scale(3.2f);  // another writer in between
  frames(1);
  EXPECT_EQ(roaming.object().local_scale(), glm::vec3(2.2f));
  controller().enemy2score = 40;
  frames(1);
  EXPECT_EQ(roaming.object().local_scale(), glm::vec3(2.2f));
}

TEST_F(RoamingFixture, WhatSwitchesEnemyScriptNeverFindsEnemyScript1) {
  // The start button and the attack logic look EnemyScript up on the rival's object.
  auto& roaming = make_rival<EnemyScript1>();
  // A lookup by EnemyScript gives null on such a rival, so code that switches roaming through that
  // lookup leaves EnemyScript1 as it was.
  EXPECT_EQ(roaming.object().get<EnemyScript>(), nullptr);
  EXPECT_EQ(roaming.object().get<EnemyScript1>(), &roaming);
}

TEST_F(RoamingFixture, BothVariantsRoamAlikeFromOneSeed) {
  auto roam = [this](bool variant1) {
    // Reseeding puts both runs at the same point of the random sequence; otherwise the second
    // would continue where the first stopped. With newtarget at 0.5 s, 240 frames cover eight
    // choices.
    engine_.random().set_seed(kSeed);
    RivalRoaming& roaming = variant1 ? static_cast<RivalRoaming&>(make_rival<EnemyScript1>())
                                     : static_cast<RivalRoaming&>(make_rival<EnemyScript>());
    roaming.newtarget = 0.5f;
    std::vector<glm::vec3> path;
    for (int frame = 0; frame < 240; ++frame) {
      frames(1);
      path.push_back(roaming.object().position());
    }
    engine_.destroy(roaming.object());
    frames(1);
    return path;
  };
  const std::vector<glm::vec3> plain = roam(false);
  EXPECT_EQ(roam(true), plain);
  // Two rivals that never moved would also have equal paths, so this makes sure the comparison
  // covered real movement.
  EXPECT_NE(plain.front(), plain.back());
}

}  // namespace
}  // namespace wy::test
