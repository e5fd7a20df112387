#include "truck/autopilot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/joystick.hpp"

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

glm::vec3 Autopilot::heading(const glm::vec3& here, const glm::vec3& forward, const glm::vec3* target,
                             const std::vector<glm::vec3>& dangers) {
  const auto flat = [](glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
  };
  glm::vec3 way = flat(target != nullptr ? *target - here : forward);
  for (const glm::vec3& danger : dangers) {
    glm::vec3 away = here - danger;
    away.y = 0.0f;
    const float d = glm::length(away);
    if (d >= kDangerRadius) continue;
    // Twice the pull of the target at the danger's edge of reach and more within it.
    way += (d > 1e-6f ? away / d : -flat(forward)) * (2.0f * (1.0f - d / kDangerRadius) + 1.0f);
  }
  return flat(way);
}

void Autopilot::update() {
  if (!truck || !truck->active_in_hierarchy()) return;  // wrecked: wait for the respawn
  const Rivals& rivals = look_at_rivals();
  const double now = engine().time().time;
  if (!target_ || !target_->active_in_hierarchy() || now >= next_retarget_) choose_target(rivals);
  check_headway(rivals);
  const glm::vec3 here = truck->position();
  const glm::vec3 at = target_ ? target_->position() : glm::vec3(0.0f);
  const glm::vec3 forward = truck->forward();
  glm::vec2 stick = steer(forward, heading(here, forward, target_ ? &at : nullptr, rivals.dangers));
  // Closing on a rival, it slows so that the swing's strike finds it still in front.
  if (hunting_ && glm::length(ground(at - here)) < kCloseIn) stick.y = std::min(stick.y, kCloseInSpeed);
  axis_stick::feed(stick);
  holds_stick_ = true;
}

void Autopilot::enabled_changed() {
  // It lets go of the stick only if it held it: a scene switching off a fresh driver must
  // not zero the values that a scene load keeps.
  if (!enabled() && holds_stick_) axis_stick::feed(glm::vec2(0.0f));
  holds_stick_ = false;
  target_.reset();
  hunting_ = false;
  progress_since_ = engine().time().time;
  if (truck) progress_from_ = truck->position();
}

// The scores as the match screen shows them: strictly more points wrecks, fewer is wrecked. A
// rival just wrecked (the screen says so) is back at its spawn point: waiting there to wreck
// it again and again is no match, so it is left alone for a while.
const Autopilot::Rivals& Autopilot::look_at_rivals() {
  Rivals& rivals = rivals_;
  rivals.led.clear();
  rivals.dangers.clear();
  scoremanager* manager = scoremanager::_instance.get();
  if (manager == nullptr) return rivals;
  const double now = engine().time().time;
  const MatchTally& tally = MatchTally::of(engine());
  for (int n = 0; n < 4; ++n) {
    SceneObject* rival = manager->rival(n).get();
    if (const int wrecks = tally.rival_wrecks(n + 1); wrecks != wrecks_seen_[static_cast<std::size_t>(n)]) {
      wrecks_seen_[static_cast<std::size_t>(n)] = wrecks;
      if (rival != nullptr) spared_.push_back({rival, now + kSpareSeconds});
    }
    if (rival == nullptr || !rival->active_in_hierarchy()) continue;
    if (manager->score > manager->rival_score(n)) rivals.led.push_back(rival);
    if (manager->rival_score(n) > manager->score) rivals.dangers.push_back(rival->position());
  }
  return rivals;
}

void Autopilot::choose_target(const Rivals& rivals) {
  const double now = engine().time().time;
  next_retarget_ = now + kRetargetSeconds;
  // A chase that goes on and on is not worth it: leave that rival alone for a while.
  if (hunting_ && target_ && now - hunt_began_ > kHuntSeconds) spared_.push_back({target_.get(), now + kSpareSeconds});
  std::erase_if(spared_, [&](const Spared& s) { return s.until <= now; });
  if (SceneObject* prey = avoid_nearest_ ? nullptr : nearest_led_rival(rivals)) {
    if (!hunting_ || target_.get() != prey) hunt_began_ = now;
    target_ = *prey;
    hunting_ = true;
    return;
  }
  hunting_ = false;
  SceneObject* building = building_target();
  if (building != nullptr)
    target_ = *building;
  else
    target_.reset();
}

SceneObject* Autopilot::nearest_led_rival(const Rivals& rivals) const {
  const glm::vec2 here = ground(truck->position());
  SceneObject* nearest = nullptr;
  float best = kHuntRadius;
  for (SceneObject* rival : rivals.led) {
    if (std::any_of(spared_.begin(), spared_.end(), [&](const Spared& s) { return s.rival == rival; })) continue;
    const float d = glm::length(ground(rival->position()) - here);
    if (d < best) {
      best = d;
      nearest = rival;
    }
  }
  return nearest;
}

SceneObject* Autopilot::building_target() {
  const glm::vec2 here = ground(truck->position());
  std::vector<SceneObject*>& buildings = buildings_;
  engine().find_all_with_tag(names::tags::hurdles, buildings);
  search_.refresh(buildings);
  // A large building shrugs off the hammer until its gate opens: drive past it until then.
  if (!avoid_nearest_) return search_.nearest(here);
  search_.open(buildings);
  if (buildings.empty()) return nullptr;
  const auto nearer = [&](const SceneObject* a, const SceneObject* b) {
    return glm::length(ground(a->position()) - here) < glm::length(ground(b->position()) - here);
  };
  // Stuck on the way to the nearest: take one of the next few instead, at random.
  avoid_nearest_ = false;
  constexpr int kChoices = 5;
  const int count = std::min<int>(kChoices, static_cast<int>(buildings.size()));
  std::partial_sort(buildings.begin(), buildings.begin() + count, buildings.end(), nearer);
  next_retarget_ = engine().time().time + kStuckSeconds;
  return buildings[static_cast<std::size_t>(engine().random().range(std::min(1, count - 1), count))];
}

void Autopilot::check_headway(const Rivals& rivals) {
  const double now = engine().time().time;
  if (now - progress_since_ < kStuckSeconds) return;
  if (glm::length(ground(truck->position() - progress_from_)) < kStuckDistance) {
    avoid_nearest_ = true;
    choose_target(rivals);
  }
  progress_since_ = now;
  progress_from_ = truck->position();
}

}  // namespace wy
