#pragma once

#include <string>

#include "platform/core/component.hpp"

namespace wy {

// A UI text label: holds the text it shows. The renderer draws it on the canvas.
class Text : public Component {
public:
  std::string text;
  int font_size = 36;
};

}  // namespace wy
