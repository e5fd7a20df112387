#include "rivals/rival_swing.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "rivals/roaming.hpp"
#include "truck/hammer_attack.hpp"

namespace wy {
namespace {

// The rivals of the scene, counted as their swings start.
struct SwingingRivals : SceneSystem {
  explicit SwingingRivals(Engine& /*engine*/) {}
  int count = 0;
};

}  // namespace

// A rival opens a window every frame while a target is near, and each stays 2.7 s: the
// frames for what all rivals can have running at once against one target each are made
// with the scene, each rival topping the pool up to its share.
void physicsoverlap::start() {
  constexpr double kFramesPerSecond = 60.0;
  const int rivals = ++engine().system<SwingingRivals>().count;
  const int windows = static_cast<int>((kWindowDelay + kWindowLength) * kFramesPerSecond) + 1;
  const int halts = static_cast<int>(kHaltSeconds * kFramesPerSecond) + 1;
  keep_sequence_frames(rivals * windows, [this] { return collideron(); });
  keep_sequence_frames(rivals * halts, [this] { return playemove(); });
  find_hammer_colliders();  // with the scene, not at the first swing
}

void physicsoverlap::update() {
  nearby_colliders(*this, kRadius, hit);
  for (const Collider* c : hit) {
    SceneObject& target = c->object();
    if (target.tag() == names::tags::hurdles) {
      swing_at(target);
      switch_hammer(false);
      start_sequence(collideron());
    }
    if (target.tag() == names::tags::Player) {
      swing_at(target);
      object().get<EnemyScript>()->set_enabled(false);
      start_sequence(playemove());
      switch_hammer(false);
      start_sequence(collideron());
    }
  }
}

void physicsoverlap::deactivated() {
  if (halts_waiting_ > 0) object().get<EnemyScript>()->set_enabled(true);
  halts_waiting_ = 0;
  switch_hammer(false);
}

void physicsoverlap::swing_at(SceneObject& target) {
  object().look_at(target.position());
  animator->play(names::animations::SwordAndShieldSlash0);
}

void physicsoverlap::switch_hammer(bool on) {
  find_hammer_colliders();
  for (Collider* collider : hammer_colliders_) collider->set_enabled(on);
}

void physicsoverlap::find_hammer_colliders() {
  // An object's components only grow: while their count holds, so do the colliders among them.
  const SceneObject& hammer = hammercolide->object();
  if (hammer.creation_index() == hammer_ && hammer.components().size() == hammer_components_) return;
  hammer_ = hammer.creation_index();
  hammer_components_ = hammer.components().size();
  hammer_colliders_.clear();
  for (const auto& component : hammer.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get())) hammer_colliders_.push_back(collider);
}

Sequence physicsoverlap::collideron() {
  co_await wait_seconds(kWindowDelay);
  switch_hammer(true);
  co_await wait_seconds(kWindowLength);
  switch_hammer(false);
}

Sequence physicsoverlap::playemove() {
  ++halts_waiting_;
  co_await wait_seconds(kHaltSeconds);
  --halts_waiting_;
  object().get<EnemyScript>()->set_enabled(true);
  switch_hammer(false);
}

}  // namespace wy
