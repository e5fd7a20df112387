#pragma once

#include <memory>

#include "platform/core/component.hpp"
#include "platform/mesh/material.hpp"
#include "platform/mesh/mesh.hpp"

namespace wy {

// Draws a mesh with a material at its object's world transform (windowed runs); headless
// runs keep it as data that the game's scripts change (material swaps, colours).
class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  bool casts_shadow = false;  // a blob shadow on the ground below (trucks)
};

}  // namespace wy
