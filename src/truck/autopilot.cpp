#include "truck/autopilot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/joystick.hpp"
#include "truck/hammer_attack.hpp"

namespace wy {
namespace {

glm::vec2 ground(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

glm::vec2 Autopilot::steer(const glm::vec3& forward, const glm::vec3& direction) {
  const glm::vec2 f = ground(forward);
  const glm::vec2 d = ground(direction);
  if (glm::length(f) < 1e-6f || glm::length(d) < 1e-6f) return {0.0f, 0.0f};
  // Positive when the target lies to the right: a positive turn about y takes +z toward +x.
  const float degrees = glm::degrees(std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d)));
  const float turn = std::clamp(degrees / kFullTurnDegrees, -1.0f, 1.0f);
  const float speed = std::abs(degrees) > kSlowTurnDegrees ? kTurningSpeed : 1.0f;
  const glm::vec2 stick(turn, speed);
  return glm::length(stick) > 1.0f ? glm::normalize(stick) : stick;
}

bool Autopilot::switch_all(Engine& engine, bool on) {
  bool found = false;
  for (const auto& object : engine.objects()) {
    if (Autopilot* autopilot = object->get<Autopilot>(); autopilot != nullptr && !object->destroyed()) {
      autopilot->set_enabled(on);
      found = true;
    }
  }
  return found;
}

void Autopilot::update() {
  if (!truck || !truck->active_in_hierarchy()) return;  // wrecked: wait for the respawn
  const double now = engine().time().time;
  if (!target_ || !target_->active_in_hierarchy() || now >= next_retarget_) choose_target();
  check_headway();
  const glm::vec2 stick =
      target_ ? steer(truck->forward(), target_->position() - truck->position()) : glm::vec2(0.0f, 1.0f);
  axis_stick::feed(stick);
  holds_stick_ = true;
}

void Autopilot::enabled_changed() {
  // It lets go of the stick only if it held it: a scene switching off a fresh driver must
  // not zero the values that a scene load keeps.
  if (!enabled() && holds_stick_) axis_stick::feed(glm::vec2(0.0f));
  holds_stick_ = false;
  target_.reset();
  progress_since_ = engine().time().time;
  if (truck) progress_from_ = truck->position();
}

void Autopilot::choose_target() {
  next_retarget_ = engine().time().time + kRetargetSeconds;
  const glm::vec2 here = ground(truck->position());
  auto buildings = engine().find_all_with_tag(names::tags::hurdles);
  // A large building shrugs off the hammer until its gate opens: drive past it until then.
  std::erase_if(buildings, [](const SceneObject* b) {
    const HammerGate* gate = b->get<HammerGate>();
    return b->destroyed() || (gate != nullptr && gate->gate_closed());
  });
  if (buildings.empty()) {
    target_.reset();
    return;
  }
  std::sort(buildings.begin(), buildings.end(), [&](const SceneObject* a, const SceneObject* b) {
    return glm::length(ground(a->position()) - here) < glm::length(ground(b->position()) - here);
  });
  if (avoid_nearest_) {
    // Stuck on the way to the nearest: take one of the next few instead, at random.
    avoid_nearest_ = false;
    constexpr int kChoices = 5;
    const int count = std::min<int>(kChoices, static_cast<int>(buildings.size()));
    target_ = *buildings[static_cast<std::size_t>(engine().random().range(std::min(1, count - 1), count))];
    next_retarget_ = engine().time().time + kStuckSeconds;
    return;
  }
  target_ = *buildings.front();
}

void Autopilot::check_headway() {
  const double now = engine().time().time;
  if (now - progress_since_ < kStuckSeconds) return;
  if (glm::length(ground(truck->position() - progress_from_)) < kStuckDistance) {
    avoid_nearest_ = true;
    choose_target();
  }
  progress_since_ = now;
  progress_from_ = truck->position();
}

}  // namespace wy
