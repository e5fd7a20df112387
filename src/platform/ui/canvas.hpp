#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace wy {

// The root of a screen's UI. Its children are placed in reference pixels: the screen's shorter
// side always spans as many of them as the reference resolution's shorter side, so a layout
// keeps its size from 4:3 to 21:9 and in portrait, and only the room around it changes. Anchors
// sit on the safe area, which keeps safe_margin of each side clear for phone notches and
// rounded corners.
class Canvas : public Component {
 public:
  glm::vec2 reference_resolution{1280.0f, 720.0f};
  float safe_margin = 0.03f;  // of the screen's width at each side, of its height at top and bottom
};

// A box on a canvas, in reference pixels from its bottom-left.
struct CanvasBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool contains(const glm::vec2& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  bool overlaps(const CanvasBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

// A canvas laid out on a screen of a given size, in reference pixels from its bottom-left.
struct CanvasFrame {
  float scale = 1.0f;  // screen pixels per reference pixel
  glm::vec2 extent{0.0f};
  glm::vec2 safe_min{0.0f};
  glm::vec2 safe_max{0.0f};

  // The point of the safe area at anchor, 0 … 1 from its bottom-left.
  glm::vec2 at(const glm::vec2& anchor) const { return safe_min + anchor * (safe_max - safe_min); }
  // A box of size whose pivot (0 … 1 of the box) sits at position from the anchor's point.
  CanvasBox place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& pivot,
                  const glm::vec2& size) const {
    const glm::vec2 min = at(anchor) + position - pivot * size;
    return {min, min + size};
  }
  // Controls that follow a pointer (the joystick) work in reference pixels from the safe
  // area's bottom-left.
  glm::vec2 to_safe_units(const glm::vec2& screen_point) const { return screen_point / scale - safe_min; }
  glm::vec2 to_screen(const glm::vec2& safe_units) const { return (safe_min + safe_units) * scale; }
};

inline CanvasFrame canvas_frame(const Canvas& canvas, const glm::ivec2& screen) {
  const glm::vec2 pixels(std::max(screen.x, 1), std::max(screen.y, 1));
  CanvasFrame frame;
  frame.scale = std::min(pixels.x, pixels.y) /
                std::max(1.0f, std::min(canvas.reference_resolution.x, canvas.reference_resolution.y));
  frame.extent = pixels / frame.scale;
  frame.safe_min = frame.extent * canvas.safe_margin;
  frame.safe_max = frame.extent - frame.safe_min;
  return frame;
}

}  // namespace wy
