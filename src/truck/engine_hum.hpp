#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

// On the engine's sound, a child of a truck: keeps the looping hum playing while the truck is
// in play (it comes back with the truck after a wreck) and raises its volume and pitch with the
// truck's speed over the ground, eased so a tap of the stick does not jerk it.
class EngineHum : public Component {
 public:
  Ref<AudioSource> hum;
  float idle_volume = 0.2f;
  float full_volume = 0.45f;
  float idle_pitch = 0.8f;
  float full_pitch = 1.35f;
  float full_speed = 15.0f;  // units per second at which the hum is at its fullest

  static constexpr float kEasePerSecond = 8.0f;

  void update() override;
  void deactivated() override { tracking_ = false; }

  // How far between idle (0) and full (1) the hum is.
  float level() const { return level_; }

 private:
  float ground_speed();

  glm::vec3 last_position_{0.0f};
  bool tracking_ = false;
  float level_ = 0.0f;
};

}  // namespace wy
