#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"

namespace wy {

class Engine;
class SceneObject;

// A panel of a canvas: while it is live, everything drawn before it is dimmed as by a
// screen-wide veil of dim (the renderer's Veil), and the panel's own images, buttons and texts
// (those of its object and its children) show on top. Panels stack by order, then in creation
// order. While one shows, only the buttons of the topmost take presses; the joystick and the
// buttons behind it wait.
class Panel : public Component {
 public:
  // A platform service's screen (an ad) stays above the game's panels, even those of a scene
  // loaded after it.
  static constexpr int kServiceOrder = 1;

  glm::vec4 dim{0.02f, 0.02f, 0.06f, 0.55f};
  int order = 0;
};

// The panel an object is drawn with: the nearest Panel on it or a parent, live or not (nullptr
// for the screen's own layer under every panel).
const Panel* layer_of(const SceneObject& object);

// The live panels, in the order they are drawn.
std::vector<const Panel*> live_panels(const Engine& engine);

// The live panel drawn last, which takes the presses; nullptr when none shows.
const Panel* top_panel(const Engine& engine);

}  // namespace wy
