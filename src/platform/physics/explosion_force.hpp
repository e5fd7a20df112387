#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace wy {

struct ExplosionPush {
  glm::vec3 force;  // strength × falloff along the push direction
  glm::vec3 point;  // where it is applied
};

// The push an explosion of the given strength, centre, radius and upward modifier gives a body
// whose colliders come closest to the centre at closest_point (its centre of mass when the
// centre lies inside it): d = |P − C|; nothing when radius > 0 and d > radius; falloff
// 1 − d / radius (1 when radius is 0); direction P − (C − (0, upward, 0)), normalised.
std::optional<ExplosionPush> explosion_push(float strength, const glm::vec3& centre, float radius, float upward,
                                            const glm::vec3& closest_point);

}  // namespace wy
