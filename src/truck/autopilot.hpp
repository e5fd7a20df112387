#pragma once

#include "platform/core/scene_object.hpp"

namespace wy {

// The built-in driver: while enabled it steers the player's truck through the joystick values
// (and writes them only then: switched off, it lets go of a stick it held),
// as a player's thumb would, toward the nearest building it can break (a large one only once
// its gate is open), and picks another one when the truck has made no headway for a while. For demo runs and scripted
// playtests; the scene adds it disabled next to the truck.
class Autopilot : public Component {
 public:
  Ref<SceneObject> truck;

  static constexpr double kRetargetSeconds = 0.5;
  static constexpr double kStuckSeconds = 1.5;
  static constexpr float kStuckDistance = 1.0f;  // less headway than this in kStuckSeconds is stuck
  static constexpr float kFullTurnDegrees = 45.0f;
  static constexpr float kSlowTurnDegrees = 60.0f;  // beyond this it slows down to turn
  static constexpr float kTurningSpeed = 0.4f;

  // Switches every built-in driver of the scene; false when it has none.
  static bool switch_all(Engine& engine, bool on);

  void update() override;
  void enabled_changed() override;

  // The stick deflection that heads a truck facing forward toward direction (both in the
  // ground plane); exposed for tests.
  static glm::vec2 steer(const glm::vec3& forward, const glm::vec3& direction);

 private:
  void choose_target();
  void check_headway();

  Ref<SceneObject> target_;
  double next_retarget_ = 0.0;
  double progress_since_ = 0.0;
  glm::vec3 progress_from_{0.0f};
  bool avoid_nearest_ = false;
  bool holds_stick_ = false;  // it has steered since it was switched on
};

}  // namespace wy
