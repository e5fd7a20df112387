/*
 * Checks how VoiceMixer turns playing sources into samples, and that the built-in sounds are fit
 * to be played. The mixer works in two steps: update reads the engine's sources, taking up plays,
 * stops, gains and the global pause, and render then writes the sound of the current voices. Tests
 * therefore call update after changing a source and before rendering. The clip has four distinct
 * samples, so each rendered value tells exactly where a voice stands.
 */
#include "platform/audio/voice_mixer.hpp"

#include <gtest/gtest.h>

#include "platform/audio/synthesized_sounds.hpp"
#include "platform/core/engine.hpp"

namespace wy {
namespace {

// A source with a four-sample clip on a fresh engine; frames are rendered in stereo.
class VoiceMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto clip = std::make_shared<SoundClip>();
    clip->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    source = &engine.create("speaker").add<AudioSource>();
    source->clip = clip;
    engine.run_frame();
  }

  // The left channel of the next frames, undone from the master volume.
  std::vector<float> next(std::size_t frames) {
    // Filled with a value no test expects, so a frame that render leaves unwritten shows up.
    // Silence has to be written as zeros.
    std::vector<float> stereo(frames * 2, 9.0f);
    mixer.render(stereo.data(), frames);
    std::vector<float> left;
    for (std::size_t f = 0; f < frames; ++f) {
      EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]);
      left.push_back(stereo[2 * f] / VoiceMixer::kMasterVolume);
    }
    return left;
  }

  // The size is asserted first to keep the indexing in range. A fatal assertion needs a void
  // function and leaves only this helper, not the test that called it.
  static void expect_samples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
  }

  Engine engine{SceneList{}};
  VoiceMixer mixer;
  AudioSource* source = nullptr;
};

TEST_F(VoiceMixerTest, OneShotPlaysOnceThenTellsItsSource) {
  source->play();
  mixer.update(engine);
  expect_samples(next(6), {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f});
  // render has run past the end, but the source learns of it only at the next update, which also
  // drops the voice.
  EXPECT_TRUE(source->playing());
  mixer.update(engine);
  EXPECT_FALSE(source->playing());
  EXPECT_EQ(mixer.voices(), 0u);
}

TEST_F(VoiceMixerTest, LoopWrapsAndPlayAgainRestarts) {
  source->loop = true;
  source->play();
  mixer.update(engine);
  expect_samples(next(6), {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f});
  source->play();
  mixer.update(engine);
  // Six samples into the loop the next would be 0.3, so 0.1 shows that the second play started
  // over. The voice count shows that it reused the voice instead of adding one on top.
  expect_samples(next(2), {0.1f, 0.2f});
  EXPECT_EQ(mixer.voices(), 1u);
  source->stop();
  mixer.update(engine);
  expect_samples(next(2), {0.0f, 0.0f});
}

TEST_F(VoiceMixerTest, GlobalPauseHoldsVoicesWhereTheyAreAndDelaysNewOnes) {
  source->play();
  mixer.update(engine);
  expect_samples(next(1), {0.1f});
  engine.audio_pause().set(true);
  mixer.update(engine);
  // Held voices give silence and do not advance: the first one has played one sample and must
  // still be at its second when the pause ends.
  expect_samples(next(3), {0.0f, 0.0f, 0.0f});

  AudioSource& second = engine.create("second").add<AudioSource>();
  second.clip = source->clip;
  engine.run_frame();
  second.play();  // played while paused: starts held
  mixer.update(engine);
  expect_samples(next(2), {0.0f, 0.0f});

  engine.audio_pause().set(false);
  mixer.update(engine);
  // The first resumes at its second sample, the second starts at its first.
  expect_samples(next(3), {0.2f + 0.1f, 0.3f + 0.2f, 0.4f + 0.3f});
}

TEST_F(VoiceMixerTest, PitchStepsThroughTheClipBlendingBetweenSamples) {
  source->pitch = 0.5f;
  source->play();
  mixer.update(engine);
  // At half pitch the positions are 0, 0.5, 1 and so on, and those between samples are averaged.
  // The last, 3.5, has nothing after it and blends 0.4 with silence to 0.2.
  expect_samples(next(8), {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f});  // the last fades to silence
  source->pitch = 2.0f;
  source->play();
  mixer.update(engine);
  // At double pitch the positions are 0, 2 and 4, and 4 is already past the last sample.
  expect_samples(next(3), {0.1f, 0.3f, 0.0f});
  source->loop = true;
  source->pitch = 1.5f;
  source->play();
  mixer.update(engine);
  // 0, 1.5, 3 (the end), 4.5 wraps to 0.5, then 2.
  expect_samples(next(5), {0.1f, 0.25f, 0.4f, 0.15f, 0.3f});
}

TEST_F(VoiceMixerTest, AVoiceFadesWithItsSourcesDistanceFromTheListener) {
  engine.system<AudioListener>().ears = engine.create("ears");
  source->range = 20.0f;
  source->object().set_position({10.0f, 0.0f, 0.0f});
  source->play();
  mixer.update(engine);
  // 10 of a range of 20 gives a gain of 1 - 0.25 = 0.75.
  expect_samples(next(1), {0.1f * 0.75f});
  source->object().set_position({0.0f, 0.0f, 0.0f});
  mixer.update(engine);
  // The same voice goes on to its second sample at full gain, so update refreshes the gain of
  // voices already playing.
  expect_samples(next(1), {0.2f});
}

TEST_F(VoiceMixerTest, WindowPauseIsTheMixersOwnAndLeavesTheGlobalPauseAlone) {
  source->loop = true;
  source->play();
  mixer.update(engine);
  mixer.set_window_paused(true);
  mixer.update(engine);
  expect_samples(next(2), {0.0f, 0.0f});
  EXPECT_FALSE(engine.audio_pause().paused());
  EXPECT_FALSE(engine.events().contains("audio paused"));
  mixer.set_window_paused(false);
  // Resuming needs no update in between. The loop starts at its first sample because nothing was
  // rendered before the pause.
  expect_samples(next(2), {0.1f, 0.2f});
}

TEST_F(VoiceMixerTest, SilencedOrRemovedSourcesLoseTheirVoices) {
  source->loop = true;
  source->play();
  mixer.update(engine);
  source->object().set_active(false);
  mixer.update(engine);
  EXPECT_EQ(mixer.voices(), 0u);

  source->object().set_active(true);
  source->play();
  mixer.update(engine);
  EXPECT_EQ(mixer.voices(), 1u);
  engine.destroy(source->object());
  // The removal is carried through by a frame, and the update after it must let go of the voice
  // even though it was looping. The fixture's source pointer is not used past this point.
  engine.run_frame();
  mixer.update(engine);
  EXPECT_EQ(mixer.voices(), 0u);
}

TEST(SynthesizedSounds, EveryClipIsAudibleAndWithinRange) {
  // The cast relies on the Sound values running from 0 to kSoundCount - 1 without gaps.
  for (int s = 0; s < kSoundCount; ++s) {
    const auto clip = synthesized_sound(static_cast<Sound>(s));
    ASSERT_FALSE(clip->samples.empty()) << clip->name;
    float peak = 0.0f;
    for (float v : clip->samples) peak = std::max(peak, std::abs(v));
    // The peak must be high enough to hear and no higher than full scale, 1.0. The menu tune alone
    // is exempt from the length limit below.
    EXPECT_GT(peak, 0.05f) << clip->name;
    EXPECT_LE(peak, 1.0f) << clip->name;
    if (static_cast<Sound>(s) != Sound::MenuTune) {
      EXPECT_LT(clip->seconds(), 1.5) << clip->name;
    }
  }
  // The loops: each end runs into its start without a jump.
  for (const Sound loop : {Sound::EngineHum, Sound::MenuTune}) {
    const auto& samples = synthesized_sound(loop)->samples;
    EXPECT_NEAR(samples.back(), samples.front(), 0.02f) << synthesized_sound(loop)->name;
  }
}

}  // namespace
}  // namespace wy
