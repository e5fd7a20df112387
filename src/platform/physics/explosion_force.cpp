/*
 * Works out the force an explosion puts on a body, or nothing when it is out of range.
 */
#include "platform/physics/explosion_force.hpp"

namespace wy {

std::optional<ExplosionPush> explosion_push(float strength, const glm::vec3& centre, float radius, float upward,
                                            const glm::vec3& closest_point) {
  const float d = glm::length(closest_point - centre);
  if (radius > 0.0f && d > radius) return std::nullopt;
  const float falloff = radius > 0.0f ? 1.0f - d / radius : 1.0f;
  // Lowering the origin tilts the push upward: centre (0, 0, 0), upward 1 and point (1, 0, 0) give
  // (1, 1, 0).
  const glm::vec3 away = closest_point - (centre - glm::vec3(0.0f, upward, 0.0f));
  const float length = glm::length(away);
  if (length == 0.0f) return std::nullopt;  // no direction to push in
  return ExplosionPush{away / length * (strength * falloff), closest_point};
}

}  // namespace wy
