/*
 * Converts between angles in degrees and quaternions, and works out steps and facing directions
 * for moving objects. Both angle functions must keep to the same y * x * z order, or a round trip
 * gives another rotation.
 */
#include "platform/core/math.hpp"

#include <cmath>

namespace wy {

glm::quat euler_degrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 to_euler_degrees(const glm::quat& q) {
  // Inverse of y * x * z: read the rotated basis.
  const glm::mat3 m = glm::mat3_cast(q);
  // In this order the y part of the turned forward axis is -sin x. The clamp keeps a rounding
  // error past 1 from making asin return NaN.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At x near 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y takes the
    // whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // Negative angles are moved up a full turn: -90 becomes 270.
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  return deg;
}

glm::vec3 move_towards(const glm::vec3& current, const glm::vec3& target, float step) {
  const glm::vec3 v = target - current;
  const float d = glm::length(v);
  // The zero test also prevents a division by zero when step is negative.
  if (d == 0.0f || d <= step) return target;
  return current + v / d * step;
}

glm::quat look_rotation(const glm::vec3& direction, const glm::quat& current) {
  const float len = glm::length(direction);
  if (len == 0.0f) return current;
  const glm::vec3 forward = direction / len;
  glm::vec3 hint = kUp;
  if (std::abs(glm::dot(forward, kUp)) > 0.99999f) {
    // Looking straight up or down: keep the old heading as the up hint.
    hint = current * kForward;
    hint.y = 0.0f;
    if (glm::length(hint) < 1e-6f) hint = kForward;
    // The sign keeps right on the same side: with heading +z, looking up uses -z and looking down
    // +z, and both give right = +x.
    hint = glm::normalize(hint) * (forward.y > 0.0f ? -1.0f : 1.0f);
  }
  const glm::vec3 right = glm::normalize(glm::cross(hint, forward));
  const glm::vec3 up = glm::cross(forward, right);
  return glm::quat_cast(glm::mat3(right, up, forward));
}

}  // namespace wy
