#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas.hpp"

namespace wy {

class Camera;
class Engine;
class Image;
class SceneObject;
class Text;

// Keeps the Text and Image on its object over a world object's place on the screen (a rival's
// name over its truck): rise world units above the object, times its scale, so the label
// clears a grown truck. Hidden while the object is inactive, behind the camera, farther from it
// than max_distance (when set) or outside the canvas's safe area, where an off-screen arrow
// takes over. It places
// them after every frame's moves, and the renderer again for the screen it draws on, so a
// label never trails its object by a frame.
class WorldLabel : public Component {
 public:
  Ref<SceneObject> target;
  float rise = 2.0f;
  float max_distance = 0.0f;  // world units from the camera; 0: any
  glm::vec2 offset{0.0f};     // reference pixels, added on the screen

  void late_update() override;
  // Places the label for that camera and screen; returns whether it shows.
  bool follow(const Camera& camera, const glm::ivec2& screen);

 private:
  void find_parts();

  // Each object from this one up to the canvas's when the parts were found: a label asks for
  // them every frame, and a search up the hierarchy tries every component of every object.
  struct Link {
    std::uint64_t object;  // creation index
    std::size_t components;
  };
  std::vector<Link> chain_;
  const Canvas* canvas_ = nullptr;
  Text* text_ = nullptr;
  Image* image_ = nullptr;
};

// Where a world point shows on a canvas laid out as frame on a screen of that size, in
// reference pixels from the safe area's bottom-left (a label's position at anchor 0, 0); nothing
// for a point behind the camera.
std::optional<glm::vec2> world_to_canvas(const Camera& camera, const glm::vec3& point, const CanvasFrame& frame,
                                         const glm::ivec2& screen);

// Every live WorldLabel follows for that screen.
void place_world_labels(Engine& engine, const glm::ivec2& screen);

}  // namespace wy
