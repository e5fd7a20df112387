#include "platform/ui/joystick.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace wy {
namespace {

glm::vec2 on_axes(glm::vec2 v, JoystickAxes axes) {
  if (axes == JoystickAxes::Horizontal) v.y = 0.0f;
  if (axes == JoystickAxes::Vertical) v.x = 0.0f;
  return v;
}

bool finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The one writer of the values: whatever comes in, they stay finite and in [-1, 1].
void publish(const glm::vec2& deflection) {
  if (!finite(deflection)) return;
  joystick_values().horizontal = std::clamp(deflection.x, -1.0f, 1.0f);
  joystick_values().vertical = std::clamp(deflection.y, -1.0f, 1.0f);
}

}  // namespace

glm::vec2 within_circle(const glm::vec2& v, float radius) {
  // Measured in units of its largest component, so a far pointer's length cannot overflow.
  const float largest = std::max(std::abs(v.x), std::abs(v.y));
  if (largest == 0.0f) return v;
  const glm::vec2 direction = v / largest;
  const float length = glm::length(direction);  // 1 to √2
  return largest > radius / length ? direction / length * radius : v;
}

JoystickValues& joystick_values() {
  static JoystickValues values;
  return values;
}

bool Joystick::press(const glm::vec2& pointer) {
  if (!finite(pointer)) return false;
  if (!held_) base_ = rest_point;
  if (glm::length(pointer - base_) > touch_radius) return false;
  held_ = true;
  if (move_under_finger_on_press) {
    base_ = pointer;
    offset_ = glm::vec2(0.0f);
    return true;
  }
  drag(pointer);
  return true;
}

void Joystick::drag(const glm::vec2& pointer) {
  if (!held_) return;
  glm::vec2 offset = on_axes(pointer - base_, axes);
  if (!finite(offset)) return;  // a broken event leaves the stick where it was
  if (base_follows_finger && glm::length(offset) > movement_range) {
    // The base moves with the finger so the stick stays on the range's edge.
    const glm::vec2 held = within_circle(offset, movement_range);
    base_ += offset - held;
    offset = held;
  }
  offset_ = within_circle(offset, movement_range);
  publish(movement_range > 0.0f ? offset_ / movement_range : glm::vec2(0.0f));
}

void Joystick::release() {
  held_ = false;
  offset_ = glm::vec2(0.0f);
  publish(glm::vec2(0.0f));
}

namespace axis_stick {

glm::vec2 from_keys(bool left, bool right, bool down, bool up) {
  const glm::vec2 v{static_cast<float>(right) - static_cast<float>(left),
                    static_cast<float>(up) - static_cast<float>(down)};
  return within_circle(v, 1.0f);
}

glm::vec2 from_controller(float x, float y) {
  const glm::vec2 v{std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
  const float length = glm::length(v);
  if (length < kDeadZone) return glm::vec2(0.0f);
  // Rescale past the dead zone so a small push starts from zero, not from the dead zone.
  const float scaled = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
  return v / length * scaled;
}

void feed(const glm::vec2& deflection, JoystickAxes axes) { publish(within_circle(on_axes(deflection, axes), 1.0f)); }

}  // namespace axis_stick

}  // namespace wy
