#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/scene_object.hpp"

namespace wy {
class Engine;
}

namespace wy::scenes {

// Where the main menu's buttons leave room for its showroom, in reference pixels of its canvas:
// the column's half width and the bottom of its lowest row, from the middle; the top of the
// corner buttons over the safe area's bottom and the bottom of the settings button under its top.
struct MenuRoom {
  float column_half_width = 0.0f;
  float rows_bottom = 0.0f;
  float corner_row_top = 0.0f;
  float settings_bottom = 0.0f;
};

// Puts the main menu's two showroom trucks, each on its plate (a stand), where the screen has
// room for them whole: beside the column of buttons where the screen is wide enough, else side
// by side on the floor under the rows (a phone held upright), shrunk to fit the room there but
// never grown; where neither leaves room for a truck of a useful size they stay off. It frames
// them again whenever the screen's size changes, so a resized window or a turned phone keeps them
// in view.
class ShowroomFraming : public Component {
 public:
  static constexpr float kSmallestWidth = 120.0f;  // reference pixels; a smaller truck reads as clutter

  MenuRoom room;
  std::array<Ref<SceneObject>, 2> stands;  // left, right
  std::vector<glm::vec3> outline;          // the points a stand shows at full size, from its base

  void update() override;

 private:
  glm::ivec2 framed_for_{0, 0};
};

// The menu's backdrop: the showroom floor fading into the sky, the two trucks turning on their
// stands, framed by a ShowroomFraming, and the camera over them.
void add_menu_showroom(Engine& engine, const MenuRoom& room);

}  // namespace wy::scenes
