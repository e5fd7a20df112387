#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace wy {

// The root of a screen's UI. Its children are laid out in reference pixels, scaled to the
// screen by its height so the layout keeps its proportions on any window.
class Canvas : public Component {
 public:
  glm::vec2 reference_resolution{1280.0f, 720.0f};
};

// Screen pixels per reference pixel of the canvas on a screen of that many pixels.
inline float canvas_scale(const Canvas& canvas, const glm::ivec2& screen) {
  return static_cast<float>(std::max(screen.y, 1)) / canvas.reference_resolution.y;
}

// The canvas's size in its reference pixels: its height, and a width that follows the screen.
inline glm::vec2 canvas_extent(const Canvas& canvas, const glm::ivec2& screen) {
  return glm::vec2(std::max(screen.x, 1), std::max(screen.y, 1)) / canvas_scale(canvas, screen);
}

}  // namespace wy
