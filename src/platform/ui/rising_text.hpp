#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace wy {

// Lets a pop-up label rise and fade while it is shown: every showing starts at the label's own
// place and colour, rises by rise reference pixels over seconds and fades out in the second
// half of that time. Hiding the label puts it back for its next showing. Needs a Text on the
// same object.
class RisingText : public Component {
 public:
  float rise = 60.0f;
  float seconds = 0.8f;

  void start() override;
  void update() override;
  void deactivated() override;

 private:
  void pose(float progress);

  glm::vec2 rest_position_{0.0f};
  float rest_alpha_ = 1.0f;
  float elapsed_ = 0.0f;
};

}  // namespace wy
