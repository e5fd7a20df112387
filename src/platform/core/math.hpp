#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wy {

// Rotation from angles in degrees, applied z, then x, then y (the game's numbers assume it).
glm::quat euler_degrees(const glm::vec3& degrees);
glm::vec3 to_euler_degrees(const glm::quat& rotation);

// Steps from current toward target by at most step; lands on the target when within reach.
glm::vec3 move_towards(const glm::vec3& current, const glm::vec3& target, float step);

// A rotation whose forward (+z) points along direction, with world up as the up hint.
// Straight up or down keeps the previous heading as the hint; a zero direction returns current.
glm::quat look_rotation(const glm::vec3& direction, const glm::quat& current);

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

}  // namespace wy
