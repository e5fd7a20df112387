#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/sprite.hpp"

namespace wy {

// A picture on its canvas: a sprite tinted by colour, or without one a plain box with rounded
// corners. Placed like a text label (reference pixels from an anchor on the safe area) and turned
// by rotation about its pivot; or, on_screen_pixels, at its object's position in screen pixels
// from the bottom-left and turned by its object's angle about z (the off-screen arrows' layer).
class Image : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  glm::vec4 colour{1.0f};
  glm::vec2 anchor{0.5f, 0.5f};  // where on the canvas's safe area, 0 … 1 from its bottom-left
  glm::vec2 position{0.0f};      // offset from the anchor, reference pixels
  glm::vec2 pivot{0.5f, 0.5f};   // which point of the image sits there, and turns it
  glm::vec2 size{64.0f, 64.0f};  // reference pixels
  float rotation = 0.0f;         // degrees, counter-clockwise
  float corner_radius = 0.0f;    // reference pixels, for a plain box
  bool on_screen_pixels = false;
};

// A horizontal bar filled from the left: fill of its width in colour, the rest in back.
class Bar : public Component {
 public:
  float fill = 1.0f;  // 0 … 1
  glm::vec4 colour{1.0f};
  glm::vec4 back{0.0f, 0.0f, 0.0f, 0.45f};
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{200.0f, 12.0f};
};

// The boxes they take on a canvas laid out as frame, in reference pixels (an image's before turning).
CanvasBox canvas_box(const Image& image, const CanvasFrame& frame);
CanvasBox canvas_box(const Bar& bar, const CanvasFrame& frame);

}  // namespace wy
