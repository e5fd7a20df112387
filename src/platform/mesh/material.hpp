#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace wy {

// How a surface is drawn: a colour and whether it blends (alpha below 1 only shows when
// transparent is set). Shared by pointer, so recolouring a material recolours everything
// that uses it, and swapping a renderer's pointer swaps one object's look.
struct Material {
  std::string name;
  glm::vec4 colour{1.0f};
  bool transparent = false;
};

}  // namespace wy
