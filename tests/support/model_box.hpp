#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"

namespace wy::test {

// The box on a screen of that size, in its pixels from the bottom-left, around every vertex the
// main camera shows of an object's models and its children's; false when one lies behind the
// camera or there is none.
inline bool model_box(const Engine& engine, SceneObject& object, const glm::ivec2& screen, CanvasBox& box) {
  const Camera& camera = *main_camera(engine);
  std::vector<MeshRenderer*> renderers;
  object.collect_in_children(renderers);
  box = {glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const MeshRenderer* renderer : renderers) {
    if (!renderer->live() || !renderer->mesh) continue;
    const glm::mat4 to_world = renderer->object().world_matrix();
    for (const glm::vec3& local : renderer->mesh->positions) {
      const glm::vec3 p = camera.world_to_screen(glm::vec3(to_world * glm::vec4(local, 1.0f)), glm::vec2(screen));
      if (p.z <= 0.0f) return false;
      box.min = glm::min(box.min, glm::vec2(p));
      box.max = glm::max(box.max, glm::vec2(p));
    }
  }
  return box.min.x <= box.max.x;
}

// The boxes, in screen pixels, of the buttons a player can see now.
inline std::vector<std::pair<const Button*, CanvasBox>> shown_buttons(const Engine& engine, const glm::ivec2& screen) {
  std::vector<std::pair<const Button*, CanvasBox>> boxes;
  for (const Button* button : all_buttons(engine)) {
    if (!button->placed() || !button->live()) continue;
    const CanvasFrame frame = canvas_frame(*button->object().get_in_parents<Canvas>(), screen);
    const CanvasBox box = canvas_box(*button, frame);
    boxes.push_back({button, {box.min * frame.scale, box.max * frame.scale}});
  }
  return boxes;
}

}  // namespace wy::test
