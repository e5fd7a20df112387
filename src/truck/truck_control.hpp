#pragma once

#include "platform/animation/animator.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/joystick.hpp"

namespace wy {

// The joystick's deflection, shared by the whole process (see JoystickValues).
inline float& HVal = joystick_values().horizontal;
inline float& Vval = joystick_values().vertical;

// The player's truck. Each physics step it drives by the joystick: forward by Vval × moveSpeed
// along its heading and a turn of HVal × RotateSpeed degrees (both per step, not per second),
// until the match is over. Every frame its height is pinned to the ground. On its first frame
// it registers itself and takes the drive animator on its own object, which the scene must
// give it (states "Idle", parameters "Speed_f" and "Turn_f").
class Player : public Component {
 public:
  float moveSpeed = 0.0f;
  float RotateSpeed = 0.0f;
  static Ref<Player> _instance;
  Ref<Animator> anim;

  static constexpr float kGroundHeight = 0.04f;
  // "Speed_f" gets the forward amount; the turn amount goes to this second parameter.
  static constexpr const char* kTurnParameter = "Turn_f";

  void start() override;
  void fixed_update() override;
  void update() override { updatesfunction(); }
  void updatesfunction();
};

}  // namespace wy
