#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace wy {

class Engine;
class SceneObject;

enum class Primitive { Cube, Capsule };

// The built-in primitives: a unit cube with a box collider, or a capsule of height 2 and
// radius 0.5 along y with a capsule collider; each drawn by a mesh renderer with a white
// material of its own, so recolouring one recolours nothing else.
SceneObject& create_primitive(Engine& engine, Primitive type, SceneObject* parent = nullptr);

// A primitive that is a dynamic rigid body of the given mass from the start, placed and scaled
// before its collider joins, so that it enters the physics world once, as its body's part. A
// primitive given a body afterwards enters as a static collider first and leaves again, and
// each leave costs a pass over every overlapping pair: hundreds of break-up pieces in one
// frame made that way cost ten times as much.
// A non-zero group is the body's RigidBody::set_group.
SceneObject& create_primitive_body(Engine& engine, Primitive type, const glm::vec3& position, float scale, float mass,
                                   int group = 0);

}  // namespace wy
