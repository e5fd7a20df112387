#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.hpp"

namespace wy {

// On the camera's object: a short shake of the view, nothing else. A kick sets the eye
// swinging about its place in the camera's own right and up axes, dying away over seconds;
// it moves the Camera's view_offset only, so the object stays exactly where its scripts put
// it. The swing is a fixed blend of two fast waves, no random draws, so a seeded match plays
// the same with or without it. A kick weaker than the one running does not cut it short.
class CameraShake : public Component {
 public:
  float seconds = 0.35f;
  float amplitude = 0.5f;  // world units along each of the two axes at full strength
  // Kicks at a point: full within near of the camera, fading to nothing at far.
  float near = 45.0f;
  float far = 90.0f;

  // strength from 0 to 1.
  void kick(float strength);
  void kick_at(const glm::vec3& point, float strength);

  void late_update() override;
  void deactivated() override;

  // The strength left at this moment (0 once the shake is over).
  float strength_now() const;

 private:
  float strength_ = 0.0f;
  double started_ = 0.0;
};

}  // namespace wy
