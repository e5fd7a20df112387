/*
 * Checks when an AudioSource starts, when its play is recorded as heard, and how loud it is for
 * the listener. The sources here have no clip and no mixer runs, so the tests read only the
 * source's own state, its play count and the engine's event record. Distance is measured to the
 * object set as the AudioListener's ears.
 */
#include "platform/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

// Whether a play is heard (and so recorded), by the global pause and the listener's distance.
TEST(AudioSource, APlayIsRecordedOnlyWhenItCanBeHeard) {
  // recorded and started differ only for a paused play within reach: it is counted and held, but
  // not written down as heard.
  struct Case {
    const char* what;
    bool paused;
    float range;
    float distance;  // from the listener; negative: the scene has none
    bool recorded;
    bool started;
  };
  const Case cases[] = {
      {"no range: heard everywhere", false, 0.0f, 500.0f, true, true},
      {"within range", false, 50.0f, 30.0f, true, true},
      {"beyond range: not started at all", false, 50.0f, 60.0f, false, false},
      {"at the range: nothing left to hear", false, 50.0f, 50.0f, false, false},
      {"no listener: heard", false, 50.0f, -1.0f, true, true},
      {"paused: starts held, not heard", true, 0.0f, 0.0f, false, true},
      {"paused beyond range", true, 50.0f, 60.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine{SceneList{}};
    SceneObject& ears = engine.create("Main Camera");
    // A negative distance leaves the ears unset, the case without a listener.
    if (c.distance >= 0.0f) engine.system<AudioListener>().ears = ears;
    AudioSource& source = engine.create("crumblesound").add<AudioSource>();
    source.range = c.range;
    source.object().set_position({0.0f, 0.0f, std::max(c.distance, 0.0f)});
    engine.audio_pause().set(c.paused);
    // Drops whatever the setup recorded, so a match can come only from the play.
    engine.events().clear();
    source.play();
    EXPECT_EQ(engine.events().contains("sound crumblesound"), c.recorded);
    EXPECT_EQ(source.playing(), c.started);
    EXPECT_EQ(source.plays(), c.started ? 1u : 0u);
  }
}

// The gain is 1 - (distance / range) squared: at 10 of 40 that is 1 - 0.0625 = 0.9375, at 20 it is
// 0.75, and it reaches 0 at the range itself. A range of 0 means no falloff, not silence.
TEST(AudioSource, GainFallsWithTheSquareOfTheShareOfTheRange) {
  Engine engine{SceneList{}};
  engine.system<AudioListener>().ears = engine.create("ears");
  AudioSource& source = engine.create("s").add<AudioSource>();
  source.range = 40.0f;
  for (const auto& [distance, gain] : {std::pair{0.0f, 1.0f}, {10.0f, 0.9375f}, {20.0f, 0.75f}, {40.0f, 0.0f}}) {
    source.object().set_position({distance, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(source.audible_gain(), gain) << distance;
  }
  source.range = 0.0f;
  EXPECT_FLOAT_EQ(source.audible_gain(), 1.0f);
}

// A wreck silences the truck's sounds; played again they start over.
TEST(AudioSource, DeactivatingItsObjectEndsTheSound) {
  Engine engine{SceneList{}};
  AudioSource& hum = engine.create("enginehum").add<AudioSource>();
  hum.loop = true;
  engine.run_frame();
  hum.play();
  hum.object().set_active(false);
  // Checked without running a frame, so deactivation must end the sound at once.
  EXPECT_FALSE(hum.playing());
  hum.object().set_active(true);
  hum.play();
  EXPECT_TRUE(hum.playing());
  // The count carries on across the deactivation, so the second play is seen as a new one.
  EXPECT_EQ(hum.plays(), 2u);
}

}  // namespace
}  // namespace wy
