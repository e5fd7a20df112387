/*
 * Turns the placement of an image or a bar into its box.
 */
#include "platform/ui/image.hpp"

#include "platform/core/scene_object.hpp"

namespace wy {

CanvasBox canvas_box(const Image& image, const CanvasFrame& frame) {
  if (!image.on_screen_pixels) return frame.place(image.anchor, image.position, image.pivot, image.size);
  // At scale 1.5 an x of 300 becomes 200; with pivot 0.5 and width 64 the box spans 168 to 232.
  const glm::vec2 at = glm::vec2(image.object().position()) / frame.scale;
  return {at - image.pivot * image.size, at + (glm::vec2(1.0f) - image.pivot) * image.size};
}

CanvasBox canvas_box(const Bar& bar, const CanvasFrame& frame) {
  return frame.place(bar.anchor, bar.position, bar.pivot, bar.size);
}

}  // namespace wy
