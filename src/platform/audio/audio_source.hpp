#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/sound_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"

namespace wy {

// Plays a clip. Each play that is heard is written to the record of platform effects as
// "sound NAME" (its object's name), so headless runs show what a player would hear; windowed
// runs hand the plays to the mixer. Nothing is heard while the global audio pause holds: a
// source played then starts held and is not recorded. A source with a range is heard only
// within that many units of the scene's listener, fading with distance; one played farther
// away does not start at all.
class AudioSource : public Component {
 public:
  std::shared_ptr<const SoundClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;  // playback speed: 2 plays an octave up and twice as fast
  float range = 0.0f;  // 0: heard everywhere at full volume
  bool loop = false;

  // A silenced object's sound ends; played again, it starts from the beginning.
  void deactivated() override { playing_ = false; }

  // Starts the clip from its beginning, also when it was already playing.
  void play();
  void stop() { playing_ = false; }
  // Played and neither stopped nor run to its end (the mixer reports ends).
  bool playing() const { return playing_; }

  // How many times play() started the clip: the mixer starts a voice for each new one.
  std::uint64_t plays() const { return plays_; }
  void finished() { playing_ = false; }

  // The share of volume that reaches the listener: 1 without a range or a listener, else
  // 1 − (distance / range)², so nearby sounds stay full and the edge of hearing is soft.
  float audible_gain() const;

 private:
  bool playing_ = false;
  std::uint64_t plays_ = 0;
};

// Where the scene's ears are (the main camera's object): sources with a range fade with their
// distance from it. Without one, every source is heard at full volume.
class AudioListener : public SceneSystem {
 public:
  AudioListener() = default;
  explicit AudioListener(Engine& /*engine*/) {}

  Ref<SceneObject> ears;
};

}  // namespace wy
