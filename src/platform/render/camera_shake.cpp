/*
 * A kick stores only a strength and a start time; what is left of it is worked out from the engine
 * clock whenever it is asked for. late_update() turns that into the Camera's view_offset, and
 * writes zero once nothing is left, so the view settles back on its own.
 */
#include "platform/render/camera_shake.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace wy {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSideHertz = 23.0;
constexpr double kUpHertz = 31.0;

}  // namespace

void CameraShake::kick(float strength) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  // Compared with what is left, not with the first strength: half of seconds after a full kick,
  // 1.0 * 0.5 * 0.5 = 0.25 is left, so 0.3 restarts the shake and 0.2 is dropped.
  if (strength <= strength_now()) return;
  strength_ = strength;
  started_ = engine().time().time;
}

void CameraShake::kick_at(const glm::vec3& point, float strength) {
  const float d = glm::distance(point, object().position());
  kick(strength * std::clamp((far - d) / (far - near), 0.0f, 1.0f));
}

float CameraShake::strength_now() const {
  const double elapsed = engine().time().time - started_;
  if (strength_ <= 0.0f || seconds <= 0.0f || elapsed >= seconds) return 0.0f;
  const float left = 1.0f - static_cast<float>(elapsed / seconds);
  return strength_ * left * left;
}

void CameraShake::late_update() {
  Camera* camera = object().get<Camera>();
  if (camera == nullptr) return;
  const float s = strength_now();
  if (s <= 0.0f) {
    camera->view_offset = glm::vec3(0.0f);
    return;
  }
  const double t = engine().time().time - started_;
  const float side = static_cast<float>(std::sin(kTwoPi * kSideHertz * t));
  const float up = static_cast<float>(std::sin(kTwoPi * kUpHertz * t + 1.3));
  camera->view_offset = amplitude * s * (side * object().right() + up * object().up());
}

void CameraShake::deactivated() {
  strength_ = 0.0f;
  if (Camera* camera = object().get<Camera>()) camera->view_offset = glm::vec3(0.0f);
}

}  // namespace wy
