#pragma once

#include <memory>

#include "platform/audio/sound_clip.hpp"

namespace wy {

enum class Sound {
  EngineHum,
  HammerSwing,
  HammerHit,
  BuildingCrumble,
  Growth,
  Wreck,
  TowerBlast,
  CountdownTick,
  MenuTune,
};
inline constexpr int kSoundCount = 9;

// The game's sounds, all made in code at the first request for any of them and shared after that.
// The engine hum and the menu tune loop seamlessly; the others are one-shots.
std::shared_ptr<const SoundClip> synthesized_sound(Sound sound);

}  // namespace wy
