#include "truck/engine_hum.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"

namespace wy {

void EngineHum::update() {
  const float dt = engine().time().delta_time;
  const float target = std::clamp(ground_speed() / full_speed, 0.0f, 1.0f);
  level_ += (target - level_) * std::min(1.0f, dt * kEasePerSecond);
  hum->volume = idle_volume + (full_volume - idle_volume) * level_;
  hum->pitch = idle_pitch + (full_pitch - idle_pitch) * level_;
  if (!hum->playing()) hum->play();
}

// Across the ground since the last frame; a jump far beyond driving (a respawn) counts as
// standing still.
float EngineHum::ground_speed() {
  const float dt = engine().time().delta_time;
  glm::vec3 position = object().parent()->position();
  position.y = 0.0f;
  const bool tracked = tracking_;
  const float moved = glm::distance(position, last_position_);
  last_position_ = position;
  tracking_ = true;
  if (!tracked || dt <= 0.0f) return 0.0f;
  constexpr float kJump = 4.0f;  // times the full speed's step
  return moved > kJump * full_speed * dt ? 0.0f : moved / dt;
}

}  // namespace wy
