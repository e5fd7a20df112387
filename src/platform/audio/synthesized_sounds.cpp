#include "platform/audio/synthesized_sounds.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace wy {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(SoundClip::kSampleRate);

// White noise from a fixed seed, so every start-up makes the same sounds.
class Noise {
 public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x9e3779b9u;
};

template <class Sample>
SoundClip make(const char* name, float seconds, Sample sample) {
  SoundClip clip;
  clip.name = name;
  clip.samples.resize(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = sample(static_cast<float>(i) / kRate);
  return clip;
}

// A low, throbbing motor: whole cycles of every partial in one second, so it loops cleanly.
SoundClip engine_hum() {
  return make("engine hum", 1.0f, [](float t) {
    const float throb = 0.8f + 0.2f * std::sin(kTwoPi * 8.0f * t);
    const float tone = 0.55f * std::sin(kTwoPi * 55.0f * t) + 0.3f * std::sin(kTwoPi * 110.0f * t) +
                       0.15f * std::sin(kTwoPi * 165.0f * t);
    return 0.22f * throb * tone;
  });
}

// A whoosh: noise through a low-pass that opens and closes over the swing.
SoundClip hammer_swing() {
  Noise noise;
  float low = 0.0f;
  constexpr float kLength = 0.28f;
  return make("hammer swing", kLength, [&](float t) {
    const float shape = std::sin(3.14159265f * t / kLength);
    low += (0.05f + 0.25f * shape) * (noise.next() - low);
    return 0.5f * shape * shape * low;
  });
}

// A metallic clang: inharmonic partials ringing down, over a short click.
SoundClip hammer_hit() {
  Noise noise;
  constexpr std::array<float, 4> kPartials = {523.0f, 1231.0f, 1867.0f, 2654.0f};
  return make("hammer hit", 0.6f, [&](float t) {
    float ring = 0.0f;
    for (std::size_t i = 0; i < kPartials.size(); ++i)
      ring += std::sin(kTwoPi * kPartials[i] * t) * std::exp(-t * (6.0f + 3.0f * static_cast<float>(i))) /
              static_cast<float>(i + 1);
    return 0.35f * ring + 0.4f * noise.next() * std::exp(-t * 120.0f);
  });
}

// A low thud whose pitch drops, under rubble that keeps rattling a little longer.
SoundClip building_crumble() {
  Noise noise;
  float low = 0.0f, phase = 0.0f;
  return make("building crumble", 1.0f, [&](float t) {
    phase += kTwoPi * (40.0f + 50.0f * std::exp(-t * 12.0f)) / kRate;
    const float thud = std::sin(phase) * std::exp(-t * 7.0f);
    low += 0.08f * (noise.next() - low);
    const float grains = 0.6f + 0.4f * std::sin(kTwoPi * 23.0f * t) * std::sin(kTwoPi * 9.0f * t);
    return 0.6f * thud + 1.2f * low * grains * std::exp(-t * 3.5f);
  });
}

// A rising arpeggio, C E G C, in soft square-ish tones.
SoundClip growth() {
  constexpr std::array<float, 4> kNotes = {523.25f, 659.25f, 783.99f, 1046.5f};
  constexpr float kNote = 0.09f;
  return make("growth", kNote * kNotes.size() + 0.15f, [&](float t) {
    const std::size_t n = std::min(kNotes.size() - 1, static_cast<std::size_t>(t / kNote));
    const float local = t - kNote * static_cast<float>(n);
    const float f = kNotes[n];
    const float tone = std::sin(kTwoPi * f * t) + 0.33f * std::sin(3.0f * kTwoPi * f * t);
    return 0.25f * tone * std::exp(-local * (n + 1 == kNotes.size() ? 6.0f : 18.0f));
  });
}

// A crash: a burst of noise over a deep boom.
SoundClip wreck() {
  Noise noise;
  float low = 0.0f;
  return make("wreck", 0.9f, [&](float t) {
    low += 0.3f * (noise.next() - low);
    const float boom = std::sin(kTwoPi * 45.0f * t) * std::exp(-t * 5.0f);
    return 0.5f * boom + 0.7f * low * std::exp(-t * 6.0f) + 0.2f * noise.next() * std::exp(-t * 25.0f);
  });
}

// A tower going down: a deeper, longer boom than a house's, with a crack at its start and
// rubble pouring after it.
SoundClip tower_blast() {
  Noise noise;
  float low = 0.0f, phase = 0.0f;
  return make("tower blast", 1.4f, [&](float t) {
    phase += kTwoPi * (30.0f + 70.0f * std::exp(-t * 8.0f)) / kRate;
    const float boom = std::sin(phase) * std::exp(-t * 3.0f);
    low += 0.12f * (noise.next() - low);
    const float crack = noise.next() * std::exp(-t * 40.0f);
    return 0.5f * boom + 0.8f * low * std::exp(-t * 2.2f) + 0.3f * crack;
  });
}

// A short wooden tick for each step of the respawn countdown.
SoundClip countdown_tick() {
  return make("countdown tick", 0.12f, [](float t) {
    const float tone = std::sin(kTwoPi * 1320.0f * t) + 0.5f * std::sin(kTwoPi * 2640.0f * t);
    return 0.45f * tone * std::exp(-t * 45.0f);
  });
}

// The menu's cheerful loop: two bars of a plucked tune over a soft bass, I-vi-IV-V. Every note
// has died away by the end of its step, so the loop's seam is silent.
SoundClip menu_tune() {
  constexpr float kStep = 0.2f;
  constexpr std::array<float, 16> kTune = {523.25f, 659.25f, 783.99f, 659.25f, 880.0f, 783.99f, 659.25f, 587.33f,
                                           523.25f, 659.25f, 783.99f, 1046.5f, 880.0f, 783.99f, 0.0f,    587.33f};
  constexpr std::array<float, 4> kBass = {130.81f, 110.0f, 87.31f, 98.0f};
  return make("menu tune", kStep * kTune.size(), [&](float t) {
    const auto step = std::min(kTune.size() - 1, static_cast<std::size_t>(t / kStep));
    const float local = t - kStep * static_cast<float>(step);
    const float attack = std::min(1.0f, local / 0.006f);
    const float fade = std::max(0.0f, 1.0f - local / kStep);
    const float f = kTune[step];
    const float pluck =
        f > 0.0f ? (std::sin(kTwoPi * f * t) + 0.25f * std::sin(2.0f * kTwoPi * f * t)) * std::exp(-local * 14.0f)
                 : 0.0f;
    const std::size_t bar = step / 4;
    const float bass_local = t - kStep * 4.0f * static_cast<float>(bar);
    const float b = kBass[bar];
    const float bass =
        std::sin(kTwoPi * b * t) * std::exp(-bass_local * 2.5f) * std::max(0.0f, 1.0f - bass_local / (kStep * 4.0f));
    return attack * (0.22f * pluck * fade + 0.2f * bass * std::min(1.0f, bass_local / 0.01f));
  });
}

}  // namespace

std::shared_ptr<const SoundClip> synthesized_sound(Sound sound) {
  static const auto clips = [] {
    return std::array<std::shared_ptr<const SoundClip>, kSoundCount>{
        std::make_shared<const SoundClip>(engine_hum()),  std::make_shared<const SoundClip>(hammer_swing()),
        std::make_shared<const SoundClip>(hammer_hit()),  std::make_shared<const SoundClip>(building_crumble()),
        std::make_shared<const SoundClip>(growth()),      std::make_shared<const SoundClip>(wreck()),
        std::make_shared<const SoundClip>(tower_blast()), std::make_shared<const SoundClip>(countdown_tick()),
        std::make_shared<const SoundClip>(menu_tune()),
    };
  }();
  return clips[static_cast<std::size_t>(sound)];
}

}  // namespace wy
