/*
 * Pins UI labels to points in the world. A label finds its Text, Image and canvas, projects a
 * point above its target through the camera, and places both parts there or disables them when a
 * test fails. late_update() does this for screen_size(), and place_world_labels() repeats it for
 * the screen its caller passes.
 */
#include "platform/ui/world_label.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace wy {

std::optional<glm::vec2> world_to_canvas(const Camera& camera, const glm::vec3& point, const CanvasFrame& frame,
                                         const glm::ivec2& screen) {
  const glm::vec3 pixels = camera.world_to_screen(point, glm::vec2(screen));
  if (pixels.z <= camera.near_clip) return std::nullopt;
  return frame.to_safe_units(glm::vec2(pixels));
}

bool WorldLabel::follow(const Camera& camera, const glm::ivec2& screen) {
  // Comes first, because everything below uses the pointers it refreshes.
  find_parts();
  std::optional<glm::vec2> at;
  if (canvas_ != nullptr && target && target->active_in_hierarchy()) {
    // With rise 2 and a y scale of 2.2 the point sits 4.4 units above the target's position.
    const glm::vec3 point = target->position() + glm::vec3(0.0f, rise * target->local_scale().y, 0.0f);
    const bool near = max_distance <= 0.0f || glm::distance(camera.eye(), point) <= max_distance;
    if (near) {
      const CanvasFrame frame = canvas_frame(*canvas_, screen);
      at = world_to_canvas(camera, point, frame, screen);
      // The box starts at zero because the converted point is measured from the safe area's
      // bottom-left corner.
      if (at && !CanvasBox{glm::vec2(0.0f), frame.safe_max - frame.safe_min}.contains(*at)) at.reset();
    }
  }
  if (Text* text = text_) {
    text->set_enabled(at.has_value());
    if (at) {
      // Replaces the label's own anchor, since the position counts from that same corner.
      text->anchor = glm::vec2(0.0f);
      text->position = *at + offset;
    }
  }
  if (Image* image = image_) {
    image->set_enabled(at.has_value());
    if (at) {
      image->anchor = glm::vec2(0.0f);
      image->position = *at + offset;
    }
  }
  return at.has_value();
}

void WorldLabel::find_parts() {
  // An object's components only grow: while the objects from this one up to the canvas, and
  // their counts of components, hold, so do its first Text and Image and the canvas it is on.
  std::size_t depth = 0;
  const SceneObject* o = &object();
  for (; o != nullptr && depth < chain_.size(); o = o->parent(), ++depth) {
    // Links hold creation indices, not addresses, which a later object could reuse.
    const Link& link = chain_[depth];
    if (link.object != o->creation_index() || link.components != o->components().size()) break;
  }
  // Above a canvas nothing counts; without one, the chain must still end at the top.
  if (depth == chain_.size() && !chain_.empty() && (canvas_ != nullptr || o == nullptr)) return;
  chain_.clear();
  canvas_ = nullptr;
  for (o = &object(); o != nullptr && canvas_ == nullptr; o = o->parent()) {
    chain_.push_back({o->creation_index(), o->components().size()});
    // Finding a canvas ends the loop, so the canvas's own object is the last link.
    canvas_ = o->get<Canvas>();
  }
  text_ = object().get<Text>();
  image_ = object().get<Image>();
}
void WorldLabel::late_update() {
  if (const Camera* camera = main_camera(engine())) follow(*camera, screen_size());
}

void place_world_labels(Engine& engine, const glm::ivec2& screen) {
  const Camera* camera = main_camera(engine);
  if (camera == nullptr) return;
  for (const auto& object : engine.objects()) {
    WorldLabel* label = object->get<WorldLabel>();
    if (label != nullptr && label->live()) label->follow(*camera, screen);
  }
}

}  // namespace wy
