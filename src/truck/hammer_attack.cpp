#include "truck/hammer_attack.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "rivals/roaming.hpp"

namespace wy {
namespace {

void query(Component& self, float radius, std::vector<Ref<Collider>>& hit) {
  hit.clear();
  for (Collider* c : self.engine().system<PhysicsWorld>().overlap_sphere(self.object().position(), radius))
    hit.emplace_back(*c);
}

}  // namespace

Ref<physicsoverlap1> physicsoverlap1::_instace;

void physicsoverlap1::start() {
  if (!_instace) _instace = *this;
}

void physicsoverlap1::update() {
  query(*this, kRadius, hit);
  for (const Ref<Collider>& c : hit) {
    const std::string& tag = c->object().tag();
    if (tag != names::tags::hurdles && tag != names::tags::Enemy) continue;
    animator->play(attack ? names::animations::SwordAndShieldSlash0 : names::animations::Attack);
  }
}

void physicsoverlap::update() {
  query(*this, kRadius, hit);
  for (const Ref<Collider>& c : hit) {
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
  for (const auto& component : hammercolide->object().components())
    if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->set_enabled(on);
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
