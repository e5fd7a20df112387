#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/ref.hpp"

namespace wy {

class Engine;

// The small mixer behind the audio device: one voice per playing source, at the source's
// volume, pitch and distance from the listener, summed into the device's buffer. update()
// runs on the game's thread once a frame (with the device locked); render() runs on the
// device's thread. The mix holds still, its voices keeping their places, while the game's
// global audio pause holds or the window has lost its focus; the two are separate, and this
// never changes the global pause.
class VoiceMixer {
 public:
  static constexpr float kMasterVolume = 0.8f;

  // New plays become voices; voices of stopped, silenced or removed sources end; voices that
  // ran to their end tell their sources.
  void update(Engine& engine);
  void set_window_paused(bool paused) { window_paused_ = paused; }
  bool held() const { return global_paused_ || window_paused_; }
  std::size_t voices() const { return voices_.size(); }

  // Writes frames of interleaved stereo into out, replacing what was there.
  void render(float* out, std::size_t frames);

 private:
  struct Voice {
    Ref<AudioSource> source;
    std::shared_ptr<const SoundClip> clip;
    double position = 0.0;  // in samples; pitch steps it by more or less than one
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool done = false;
    std::uint64_t play = 0;
  };
  struct Seen {
    Ref<AudioSource> source;
    std::uint64_t plays = 0;
  };

  std::vector<Voice> voices_;
  std::unordered_map<const AudioSource*, Seen> seen_;
  std::atomic<bool> global_paused_ = false;
  std::atomic<bool> window_paused_ = false;
};

}  // namespace wy
