#pragma once

#include <string>

namespace wy {

class Engine;
class SceneObject;

enum class Primitive { Cube, Capsule };

// The built-in primitives: a unit cube with a box collider, or a capsule of height 2 and
// radius 0.5 along y with a capsule collider; each drawn by a mesh renderer with a white
// material of its own, so recolouring one recolours nothing else.
SceneObject& create_primitive(Engine& engine, Primitive type, SceneObject* parent = nullptr);

}  // namespace wy
