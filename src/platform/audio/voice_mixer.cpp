/*
 * Turns plays of audio sources into voices and sums them into stereo. update() reports ended
 * voices to their sources, drops stale ones, finds new plays by comparing plays() with the count
 * last seen, then copies volume and pitch. render() reads those copies and the clip, not the
 * source, and leaves done for the next update().
 */
#include "platform/audio/voice_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"

namespace wy {

void VoiceMixer::update(Engine& engine) {
  global_paused_ = engine.audio_pause().paused();

  for (const Voice& v : voices_) {
    AudioSource* source = v.source.get();
    // A source played again since has a newer count, so the old voice's end must not finish the
    // new play.
    if (v.done && source != nullptr && source->plays() == v.play) source->finished();
  }
  std::erase_if(voices_, [](const Voice& v) {
    const AudioSource* source = v.source.get();
    return v.done || source == nullptr || !source->live() || !source->playing() || source->plays() != v.play;
  });
  std::erase_if(seen_, [](const auto& entry) { return entry.second.source.get() == nullptr; });

  for (const auto& object : engine.objects()) {
    for (const auto& component : object->components()) {
      auto* source = dynamic_cast<AudioSource*>(component.get());
      if (source == nullptr) continue;
      Seen& seen = seen_[source];
      if (seen.source.get() != source) seen = {Ref<AudioSource>(*source), 0};
      if (source->plays() == seen.plays) continue;
      // Noted before the checks below, so a play that can't sound now is skipped, not begun late.
      seen.plays = source->plays();
      if (!source->live() || !source->playing() || !source->clip || source->clip->samples.empty()) continue;
      voices_.push_back(
          {.source = Ref<AudioSource>(*source), .clip = source->clip, .loop = source->loop, .play = source->plays()});
    }
  }
  for (Voice& v : voices_) {
    const AudioSource* source = v.source.get();
    v.volume = source->volume * source->audible_gain();
    // A negative pitch would step the position below 0, outside the samples.
    v.pitch = std::max(source->pitch, 0.0f);
  }
}

void VoiceMixer::render(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  if (held()) return;
  for (Voice& v : voices_) {
    const std::vector<float>& samples = v.clip->samples;
    const double length = static_cast<double>(samples.size());
    for (std::size_t f = 0; f < frames && !v.done; ++f) {
      // Between two samples the sound is their straight-line blend; a loop blends its end into
      // its start.
      const auto i = static_cast<std::size_t>(v.position);
      // Position 2.25 gives i = 2 and t = 0.25.
      const float t = static_cast<float>(v.position - static_cast<double>(i));
      const float next = i + 1 < samples.size() ? samples[i + 1] : (v.loop ? samples[0] : 0.0f);
      const float s = (samples[i] + (next - samples[i]) * t) * v.volume * kMasterVolume;
      out[2 * f] += s;
      out[2 * f + 1] += s;
      v.position += v.pitch;
      if (v.position >= length) {
        // The overshoot is kept: with length 100, position 101 becomes 1.
        if (v.loop)
          v.position = std::fmod(v.position, length);
        else
          v.done = true;
      }
    }
  }
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace wy
