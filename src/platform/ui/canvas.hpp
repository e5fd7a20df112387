#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace wy {

// The root of a screen's UI. Its children are laid out in reference pixels, scaled to the
// screen by its height so the layout keeps its proportions on any window.
class Canvas : public Component {
public:
  glm::vec2 reference_resolution{1280.0f, 720.0f};
};

}  // namespace wy
