#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "match/in_match_screens.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

class Camera;

// Where an indicator's arrow goes for an object projected to `screen` pixels on a screen of
// res pixels: its position, its angle about the screen's z axis (tip up at 0, counter-clockwise
// positive) and whether it shows.
struct ArrowPlacement {
  glm::vec2 position{0.0f};
  float angle = 0.0f;
  bool shown = false;
};
ArrowPlacement place_arrow(const glm::vec2& screen, bool ahead, const glm::ivec2& res, int margin);

// An arrow at the screen's edge that points toward its object (a rival) while the object is
// out of view, hidden while it is well inside the screen and ahead of the camera. The arrow
// lives on a screen-space layer: its place on the layer is in pixels from the bottom-left, on the
// screen as it is each frame (a window may be resized, a phone turned). The start
// button switches the indicator on; until then, and while its rival is wrecked, the arrow
// keeps its last place.
class Indicator : public Component, public WaitsForMatchStart {
 public:
  Ref<SceneObject> arrow;
  int margin = 100;

  static float RemapValueRange(float value, float rangeFromMin, float rangeFromMax, float rangeToMin, float rangeToMax);

  void match_started() override { set_enabled(true); }
  void start() override;
  void update() override;
  void IndicateObject();

 private:
  Camera* mainCamera = nullptr;
  glm::vec3 frontVectorCamera{0.0f};
  glm::vec3 backVectorCamera{0.0f};
  int resX = 0;
  int resY = 0;
};

}  // namespace wy
