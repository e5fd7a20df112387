#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace wy {

// The stick's deflection that the game reads, one pair per process (the game's HVal and Vval):
// x to the right, y upward, each in [-1, 1] and the pair never longer than 1. Only the
// joysticks below write it; scene loads leave it alone.
struct JoystickValues {
  float horizontal = 0.0f;
  float vertical = 0.0f;
};
JoystickValues& joystick_values();

enum class JoystickAxes { Both, Horizontal, Vertical };

// v shortened to the radius when it is longer, for any finite v.
glm::vec2 within_circle(const glm::vec2& v, float radius);

// The on-screen joystick of the match screen, as logic driven by pointer events in canvas
// units from the safe area's bottom-left (x to the right, y upward; see CanvasFrame). A drag places the stick at the
// pointer's offset from the base, held to the movement range (or, with base_follows_finger, pulling the base along),
// and publishes offset / movement_range. Release recentres it and publishes zero. Touching
// down either moves the whole joystick under the finger (values unchanged) or counts as a
// drag. Enabling or disabling it never changes the values; a pointer that is not a finite
// position is ignored.
class Joystick : public Component {
 public:
  glm::vec2 rest_point{160.0f, 160.0f};  // where the base sits when untouched
  float movement_range = 100.0f;         // farthest the stick travels from the base
  float touch_radius = 150.0f;           // how far from the base a press still takes the stick
  JoystickAxes axes = JoystickAxes::Both;
  bool move_under_finger_on_press = false;
  bool base_follows_finger = false;

  // Pointer events; press returns whether the joystick took the pointer.
  bool press(const glm::vec2& pointer);
  void drag(const glm::vec2& pointer);
  void release();

  bool held() const { return held_; }
  glm::vec2 base() const { return held_ ? base_ : rest_point; }
  glm::vec2 stick() const { return base() + offset_; }  // where the knob is drawn

 private:
  bool held_ = false;
  glm::vec2 base_{0.0f};
  glm::vec2 offset_{0.0f};
};

// The second joystick of windowed runs: the keyboard (arrows, WASD) and a game controller's
// left stick. Each feeds a deflection in stick units (x right, y up) when its state changes;
// the values follow by the on-screen joystick's rules, the length held to 1; a deflection
// that is not finite leaves them as they are.
namespace axis_stick {
// Held keys to a deflection: opposite keys cancel, a diagonal is as long as a straight push.
glm::vec2 from_keys(bool left, bool right, bool down, bool up);
// A controller stick's axes (y already upward, each held to [-1, 1]) with a small dead zone
// around the centre.
glm::vec2 from_controller(float x, float y);
void feed(const glm::vec2& deflection, JoystickAxes axes = JoystickAxes::Both);
inline constexpr float kDeadZone = 0.15f;
}  // namespace axis_stick

}  // namespace wy
