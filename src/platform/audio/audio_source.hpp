#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/sound_clip.hpp"
#include "platform/core/component.hpp"

namespace wy {

// Plays a clip. Headless runs keep the requests as data; windowed runs hand them to the mixer,
// which honours the global audio pause: while it holds, playing sources hold still, and a
// source played now starts held.
class AudioSource : public Component {
 public:
  std::shared_ptr<const SoundClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool play_on_start = false;

  void start() override {
    if (play_on_start) play();
  }
  // Starts the clip from its beginning, also when it was already playing.
  void play() {
    playing_ = true;
    ++plays_;
  }
  void stop() { playing_ = false; }
  // Played and neither stopped nor run to its end (the mixer reports ends).
  bool playing() const { return playing_; }

  // How many times play() was called: the mixer starts a voice for each new one.
  std::uint64_t plays() const { return plays_; }
  void finished() { playing_ = false; }

 private:
  bool playing_ = false;
  std::uint64_t plays_ = 0;
};

}  // namespace wy
