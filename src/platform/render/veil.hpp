#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace wy {

// How the panels drawn over a layer of the screen dim it: each colour the layer draws becomes
// colour × keep + add. Shaders apply it to what they draw, so a panel dims the whole screen
// without a screen-wide blended pass (which the software renderer pays for in every pixel);
// blending a dimmed colour over a dimmed one gives the dimmed blend, so it is exact.
struct Veil {
  float keep = 1.0f;
  glm::vec3 add{0.0f};

  // This veil under another of colour dim (its alpha the share it covers).
  Veil under(const glm::vec4& dim) const {
    return {keep * (1.0f - dim.w), add * (1.0f - dim.w) + glm::vec3(dim) * dim.w};
  }
  glm::vec4 apply(const glm::vec4& colour) const { return {glm::vec3(colour) * keep + add, colour.w}; }
};

}  // namespace wy
