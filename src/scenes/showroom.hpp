#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/scene_object.hpp"

namespace wy {
class Button;
class Engine;
struct Mesh;
class Text;
}  // namespace wy

namespace wy::scenes {

// Turns its object about the up axis, slowly, so a display item shows every side.
class Turntable : public Component {
 public:
  float degrees_per_second = 30.0f;

  void update() override;
};

// Names the first active display item on a label, so the player reads what the model shows,
// and lights its button among the direct selections (when the screen has them, one per item):
// it keeps the colour it was made in, the others go slate.
class ShownItemName : public Component {
 public:
  static constexpr glm::vec4 kUnlit{0.42f, 0.45f, 0.55f, 1.0f};

  std::vector<std::pair<Ref<SceneObject>, std::string>> items;
  Ref<Text> label;
  std::vector<Ref<Button>> selections;

  void start() override;
  void update() override;

 private:
  glm::vec4 lit_{1.0f};
};

// A round stand: a disc of colour along x (an object's turn of 90 degrees about z stands it
// up, centred on its object), a stripe of warning yellow rim wider round its middle.
std::shared_ptr<const Mesh> round_stand_mesh(float radius, float height, float rim, const glm::vec4& colour);

// A selection screen's stage: a podium whose turntable carries the display
// items, and the main camera looking down at it. The podium stands at the middle of the screen,
// a little above the canvas's centre, at every shape of screen. Returns the turntable.
SceneObject& add_showroom(Engine& engine);

// A playable truck of the given kind on the turntable as a display item named name, with its
// arm, which holds no weapon yet; its parts are named after it, so four never share a name.
struct DisplayTruck {
  SceneObject& item;
  SceneObject& arm;
};
DisplayTruck add_display_truck(Engine& engine, SceneObject& turntable, const std::string& name, int kind,
                               const glm::vec4& paint);

}  // namespace wy::scenes
