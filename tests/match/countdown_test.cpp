/*
 * Plays arena matches frame by frame and checks what the countdown shows, when it ends and what
 * its end leaves behind. Tests use the default arena or call reload_with for another start time,
 * then step frames and read the clock, the label, the event list and the audio pause. The clock
 * starts afresh with each arena, while islevelfailed is static and the pause belongs to the
 * engine, so both can outlast a scene.
 */
#include "match/countdown.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "match/arena_fixture.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

class Countdown : public ArenaFixture {
 protected:
  // Plays until the match is over, checking every frame that it runs exactly while the time
  // is above -1; returns the number of frames played.
  int play_to_the_end(int most) {
    // Frames count from 1, and the flag is compared before the return, so the last frame is
    // checked too.
    for (int frame = 1; frame <= most; ++frame) {
      frames(1);
      const bool over_now = clock().time <= -1.0f;
      EXPECT_EQ(TimeRequiredScript::islevelfailed, over_now) << "frame " << frame << ", time " << clock().time;
      if (over_now) return frame;
    }
    ADD_FAILURE() << "no end within " << most << " frames";
    return most;
  }

  void reload_with(float seconds) {
    // The start time has to be in place before the load, because the new arena's clock begins from
    // it.
    clock_seconds = seconds;
    engine().load_scene_now(kArena);
  }
};

TEST_F(Countdown, DefaultMatchEndsAfterAbout471SecondsWithTheMatchOverObjectAndTheAudioPaused) {
  // The clock starts at 470 s and ends at -1, so the match takes 471 s, or 28260 frames; 30000
  // leaves room above that.
  const int played = play_to_the_end(30000);
  // The time is counted down in single precision, which drifts by a few frames over a match.
  EXPECT_NEAR(played, 471 * 60, 6);
  EXPECT_NEAR(engine().time().time, 471.0, 0.1);
  EXPECT_EQ(label(), "0:00");
  EXPECT_TRUE(active("levelfailedtext"));
  EXPECT_THAT(events(), ElementsAre("audio paused"));
  EXPECT_TRUE(engine().audio_pause().held_by(PauseHolder::MatchEnd));
}

TEST_F(Countdown, LabelLagsOneFrameAndCountsDownEveryWholeSecond) {
  std::vector<std::string> distinct;
  // Runs 28230 frames, which takes the clock from 470 to about -0.5: past zero, but not yet at the
  // end.
  for (int frame = 0; frame < 470 * 60 + 30; ++frame) {
    frames(1);
    // Compares with the last entry only, so 0:00 is listed twice, as the first label and as the
    // last.
    if (distinct.empty() || distinct.back() != label()) distinct.push_back(label());
  }
  EXPECT_FALSE(TimeRequiredScript::islevelfailed);
  std::vector<std::string> expected = {"0:00"};  // the first frame has counted nothing yet
  for (int s = 469; s >= 0; --s) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    expected.emplace_back(text);
  }
  EXPECT_EQ(distinct, expected);
}

struct ClockCase {
  float start;
  const char* second_frame;
};
// Short names for the cases in test listings.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << "start " << c.start; }

class ClockFormat : public Countdown, public ::testing::WithParamInterface<ClockCase> {};

// The second frame shows the time left after the first, rounded down: 66 gives 65.98 and so 1:05,
// 60 gives 59.98 and so 0:59. Minutes do not roll over into hours, as 6001 gives 100:00.
TEST_P(ClockFormat, SecondFrameShowsTheWholeSecondsLeftAsMinutesAndTwoDigitSeconds) {
  reload_with(GetParam().start);
  frames(1);
  EXPECT_EQ(label(), "0:00");
  frames(1);
  EXPECT_EQ(label(), GetParam().second_frame);
}

INSTANTIATE_TEST_SUITE_P(Starts, ClockFormat,
                         ::testing::Values(ClockCase{66.0f, "1:05"}, ClockCase{601.0f, "10:00"},
                                           ClockCase{61.0f, "1:00"}, ClockCase{60.0f, "0:59"}, ClockCase{10.5f, "0:10"},
                                           ClockCase{6001.0f, "100:00"}));

struct EndCase {
  float start;
  int end_frame;  // within one frame: the time is summed in floats
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "start " << c.start; }

class ClockEnd : public Countdown, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClockEnd, EndsOnTheFirstFrameWhoseTimeIsMinusOneOrLess) {
  reload_with(GetParam().start);
  // A start of s ends after about (s + 1) * 60 frames, so 2 gives 180 and -0.5 gives 30. Starts at
  // or below -1 must end on frame 1 exactly.
  EXPECT_NEAR(play_to_the_end(10000), GetParam().end_frame, GetParam().end_frame == 1 ? 0 : 1);
  EXPECT_EQ(label(), "0:00");
  EXPECT_TRUE(active("levelfailedtext"));
}

INSTANTIATE_TEST_SUITE_P(Starts, ClockEnd,
                         ::testing::Values(EndCase{-1.0f, 1}, EndCase{-30.0f, 1}, EndCase{-0.5f, 30}, EndCase{0.0f, 60},
                                           EndCase{2.0f, 180}));

TEST_F(Countdown, TimeBetweenMinusOneAndZeroKeepsTheMatchRunningAtZero) {
  reload_with(0.5f);
  frames(60);  // time about -0.5
  EXPECT_LT(clock().time, 0.0f);
  EXPECT_GT(clock().time, -1.0f);
  EXPECT_FALSE(TimeRequiredScript::islevelfailed);
  EXPECT_EQ(label(), "0:00");
  EXPECT_FALSE(active("levelfailedtext"));
  EXPECT_THAT(events(), ElementsAre());
}

TEST_F(Countdown, AfterTheEndNothingCountsOrChanges) {
  reload_with(1.0f);
  play_to_the_end(200);
  const float time_at_end = clock().time;
  frames(300);
  EXPECT_EQ(clock().time, time_at_end);
  EXPECT_EQ(label(), "0:00");
  EXPECT_TRUE(TimeRequiredScript::islevelfailed);
  EXPECT_THAT(events(), ElementsAre("audio paused"));
  EXPECT_TRUE(engine().audio_pause().paused());
}

TEST_F(Countdown, FlagSurvivesSceneLoadsUntilTheNextCountdownsFirstFrame) {
  reload_with(-1.0f);
  frames(1);
  ASSERT_TRUE(TimeRequiredScript::islevelfailed);
  engine().load_scene_now(kOther);
  frames(5);
  EXPECT_TRUE(TimeRequiredScript::islevelfailed);
  reload_with(10.0f);
  // Loading the arena does not clear the flag; the countdown writes it on its first frame.
  EXPECT_TRUE(TimeRequiredScript::islevelfailed);
  frames(1);
  EXPECT_FALSE(TimeRequiredScript::islevelfailed);
  EXPECT_FALSE(active("levelfailedtext"));
}

struct ReleaseCase {
  const char* next_scene;
  bool player_holds;
  std::vector<std::string> events;
  bool paused_after;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << "to " << c.next_scene << (c.player_holds ? ", player holds the pause" : "");
}

class MatchEndPause : public Countdown, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MatchEndPause, IsReleasedWhenTheArenaGoesUnlessThePlayerHoldsThePause) {
  const ReleaseCase& c = GetParam();
  // Taken before the match ends, so the pause already has a holder and the end adds a second one
  // without a second event.
  if (c.player_holds) engine().audio_pause().set(true, PauseHolder::Player);
  reload_with(-1.0f);
  frames(1);
  ASSERT_TRUE(engine().audio_pause().held_by(PauseHolder::MatchEnd));
  // Keeps a reloaded arena from ending on its first frame and taking the pause again.
  clock_seconds = 10.0f;
  engine().load_scene_now(c.next_scene);
  // Checked before any frame of the next scene runs: the hold goes with the arena itself.
  EXPECT_FALSE(engine().audio_pause().held_by(PauseHolder::MatchEnd));
  frames(2);
  EXPECT_EQ(events(), c.events);
  EXPECT_EQ(engine().audio_pause().paused(), c.paused_after);
  EXPECT_EQ(engine().audio_pause().held_by(PauseHolder::Player), c.player_holds);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, MatchEndPause,
    ::testing::Values(ReleaseCase{ArenaFixture::kArena, false, {"audio paused", "audio resumed"}, false},
                      ReleaseCase{ArenaFixture::kOther, false, {"audio paused", "audio resumed"}, false},
                      ReleaseCase{ArenaFixture::kArena, true, {"audio paused"}, true},
                      ReleaseCase{ArenaFixture::kOther, true, {"audio paused"}, true}));

TEST_F(Countdown, LeavingTheArenaBeforeTheEndChangesNoPause) {
  // Ten frames leave the default clock far above -1, so there is no hold to release and no resume
  // event either.
  frames(10);
  engine().load_scene_now(kOther);
  frames(1);
  EXPECT_THAT(events(), ElementsAre());
  EXPECT_FALSE(engine().audio_pause().paused());
}

}  // namespace
}  // namespace wy::test
