// The frame clock: virtual time from the frame count, waits that end on the exact frame,
// whole physics ticks per frame and the cap on catching up after a stall.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

TEST(VirtualClock, FrameNStartsAtNOverTheRateExactly) {
  for (const int fps : {30, 60, 144}) {
    Engine engine{SceneList{}};
    engine.set_target_frame_rate(fps);
    for (int n = 0; n <= 20000; ++n) {
      engine.run_frame();
      // Derived from the count, so no drift however long the run: equal to the bit.
      if (engine.time().time != static_cast<double>(n) / fps) {
        ADD_FAILURE() << fps << " fps, frame " << n << ": time " << engine.time().time;
        break;
      }
    }
  }
}

// Starts one wait on a given frame and notes the frame it ends on.
class Waiter : public Component {
 public:
  Waiter(std::int64_t start_frame, double seconds) : start_frame_(start_frame), seconds_(seconds) {}
  std::optional<std::int64_t> ended_on;

  void update() override {
    if (engine().time().frame == start_frame_) start_sequence(wait());
  }

 private:
  Sequence wait() {
    co_await wait_seconds(seconds_);
    ended_on = engine().time().frame;
  }
  std::int64_t start_frame_;
  double seconds_;
};

TEST(VirtualClock, AWaitEndsOnTheFirstFrameThatReachesItsEnd) {
  struct Case {
    int fps;
    std::int64_t start_frame;
    double seconds;
    std::int64_t frames_later;
  };
  const Case cases[] = {
      {60, 0, 1.5, 90},   {60, 7, 1.5, 90},    {60, 100000, 1.5, 90},   // late in a long run
      {60, 42, 4.5, 270}, {60, 5, 0.1, 6},     {60, 3, 1.0 / 60.0, 1},  //
      {30, 3, 1.5, 45},   {144, 10, 1.5, 216}, {144, 1, 0.1, 15},       // 14.4 frames: the 15th
      {60, 9, 0.0, 1},  // a zero wait resumes on the next frame, not in the frame it started
  };
  for (const Case& c : cases) {
    Engine engine{SceneList{}};
    engine.set_target_frame_rate(c.fps);
    Waiter& waiter = engine.create("waiter").add<Waiter>(c.start_frame, c.seconds);
    const std::int64_t last = c.start_frame + c.frames_later + 2;
    while (engine.time().frame < last && !waiter.ended_on) engine.run_frame();
    ASSERT_TRUE(waiter.ended_on) << c.fps << " fps, " << c.seconds << " s from frame " << c.start_frame;
    EXPECT_EQ(*waiter.ended_on - c.start_frame, c.frames_later)
        << c.fps << " fps, " << c.seconds << " s from frame " << c.start_frame;
  }
}

class TickCounter : public Component {
 public:
  int ticks = 0;
  void fixed_update() override { ++ticks; }
};

TEST(PhysicsTicks, WholeTicksPerFrameAddUpToSixtyASecond) {
  struct Case {
    int fps;
    int fewest_per_frame;
    int most_per_frame;
  };
  const Case cases[] = {{60, 1, 1}, {30, 2, 2}, {144, 0, 1}, {120, 0, 1}, {45, 1, 2}, {20, 3, 3}};
  for (const Case& c : cases) {
    Engine engine{SceneList{}};
    engine.set_target_frame_rate(c.fps);
    TickCounter& counter = engine.create("counter").add<TickCounter>();
    engine.run_frame();  // frame 0 at time 0 has the tick of time 0
    ASSERT_EQ(counter.ticks, 1) << c.fps << " fps";
    std::vector<int> per_frame;
    for (int n = 1; n <= c.fps; ++n) {  // the frames of the next second, ending at time 1
      const int before = counter.ticks;
      engine.run_frame();
      per_frame.push_back(counter.ticks - before);
    }
    EXPECT_EQ(counter.ticks - 1, GameTime::kPhysicsRate) << c.fps << " fps";
    EXPECT_EQ(*std::min_element(per_frame.begin(), per_frame.end()), c.fewest_per_frame) << c.fps << " fps";
    EXPECT_EQ(*std::max_element(per_frame.begin(), per_frame.end()), c.most_per_frame) << c.fps << " fps";
  }
}

TEST(PhysicsTicks, AStallIsClampedAndCatchesUpAtMostFiveTicks) {
  Engine engine{SceneList{}};
  TickCounter& counter = engine.create("counter").add<TickCounter>();
  struct Frame {
    double real_seconds;
    double delta;  // after the clamp
    int ticks;
  };
  // However long start-up took, the first frame starts the clock at 0 with the tick of time 0.
  engine.run_frame(0.5);
  EXPECT_EQ(counter.ticks, 1);
  EXPECT_EQ(engine.time().time, 0.0);
  EXPECT_NEAR(engine.time().delta_time, 1.0 / 60, 1e-7);
  const Frame frames[] = {
      {1.0 / 60, 1.0 / 60, 1},  //
      {0.05, 0.05, 3},          //
      {0.1, 0.1, 5},            // six ticks owed, five run, the sixth is dropped
      {1.0 / 60, 1.0 / 60, 1},  // nothing left owed
      {3.0, 0.1, 5},            // a long stall counts as a tenth of a second
      {1.0 / 60, 1.0 / 60, 1},  //
  };
  double time = 0.0;
  for (const Frame& f : frames) {
    const int before = counter.ticks;
    engine.run_frame(f.real_seconds);
    time += f.delta;
    EXPECT_EQ(counter.ticks - before, f.ticks) << "after a frame of " << f.real_seconds << " s";
    EXPECT_NEAR(engine.time().delta_time, f.delta, 1e-7) << "after a frame of " << f.real_seconds << " s";
    EXPECT_NEAR(engine.time().time, time, 1e-12);
  }
}

TEST(PhysicsTicks, PausedFramesRunNoStepAndDoNotAdvanceTime) {
  Engine engine{SceneList{}};
  TickCounter& counter = engine.create("counter").add<TickCounter>();
  Waiter& waiter = engine.create("waiter").add<Waiter>(1, 0.5);
  for (int n = 0; n < 10; ++n) engine.run_frame();
  engine.set_paused(true);
  for (int n = 0; n < 100; ++n) engine.run_frame();
  EXPECT_EQ(engine.time().time, 9.0 / 60.0);
  EXPECT_EQ(engine.time().delta_time, 0.0f);
  EXPECT_EQ(counter.ticks, 10);
  EXPECT_FALSE(waiter.ended_on);
  // The game's own pause leaves the global audio pause (and its events) alone.
  EXPECT_FALSE(engine.audio_pause().paused());
  EXPECT_EQ(engine.events().total_written(), 0u);
  engine.set_paused(false);
  while (!waiter.ended_on) engine.run_frame();
  EXPECT_EQ(engine.time().time, 31.0 / 60.0);  // the wait went from 1/60 to 31/60 in game time
  EXPECT_EQ(counter.ticks, 32);
}

Sequence forever() {
  for (;;) co_await wait_seconds(1.0);
}

// Under the sanitizer a sequence frame left behind is a reported leak.
TEST(VirtualClock, AnEngineEndedMidWaitFreesItsSequences) {
  Engine engine{SceneList{}};
  SceneObject& kept = engine.create("kept");
  engine.keep_across_loads(kept);
  engine.start_sequence(forever(), kept);
  engine.start_sequence(forever(), engine.create("scene object"));
  engine.run_frame();
  EXPECT_EQ(engine.running_sequences(), 2u);
}

}  // namespace
}  // namespace wy
