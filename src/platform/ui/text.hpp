#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"

namespace wy {

// A UI text label: holds the text it shows. The renderer draws it on the canvas above it,
// placed in the canvas's reference pixels (see Canvas).
class Text : public Component {
 public:
  std::string text;
  int font_size = 36;  // reference pixels

  glm::vec2 anchor{0.5f, 0.5f};  // where on the canvas's safe area, 0 … 1 from its bottom-left
  glm::vec2 position{0.0f};      // offset from the anchor, reference pixels
  glm::vec2 pivot{0.5f, 0.5f};   // which point of the text's box sits there
  glm::vec4 colour{1.0f};
  bool bold = true;
  bool shadow = true;   // a dark drop shadow, so it reads over any background
  bool outline = true;  // with the shadow, a dark rim around the letters too (a button's face needs none)
};

}  // namespace wy
