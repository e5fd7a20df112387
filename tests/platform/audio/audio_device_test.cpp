#include "platform/audio/audio_device.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/engine.hpp"
#include "support/scoped_env.hpp"

namespace wy {
namespace {

// A machine whose sound driver is not there: the device says so and plays on SDL's dummy
// driver, even when the environment named the missing one.
TEST(AudioDevice, WithoutItsDriverSaysSoAndPlaysOnTheDummyDriver) {
  const test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine engine{SceneList{}};
  VoiceMixer mixer;
  AudioDevice audio(mixer);
  EXPECT_NE(audio.problem().find("no sound device"), std::string::npos) << audio.problem();
  EXPECT_NE(audio.problem().find("playing silently"), std::string::npos) << audio.problem();
  EXPECT_TRUE(audio.open());
  EXPECT_STREQ(audio.driver(), "dummy");
  audio.update(engine);
}

}  // namespace
}  // namespace wy
