#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/scene_object.hpp"

namespace wy {

// The colour screen: steps through the colour table, tinting two display trucks, and stores
// the chosen index under "ColorNumber" before it loads "Snow1". Stepping up runs 0, 1, 2, 3,
// 0; stepping down 4, 3, 2, 1, 4.
class CarSelection : public Component {
 public:
  std::vector<glm::vec4> arry1;  // at least five colours
  Ref<SceneObject> truck;
  Ref<SceneObject> truck1;
  int currentCarNumber = 0;

  void start() override;
  void OnCarChangeBtn(int value);
  void OnPlayBtn();

 private:
  void tint();
};

}  // namespace wy
