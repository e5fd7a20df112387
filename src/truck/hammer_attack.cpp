#include "truck/hammer_attack.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace wy {

void nearby_colliders(Component& self, float radius, std::vector<Collider*>& hit) {
  // Room for a crowd at the first query, so a busy street later allocates nothing.
  constexpr std::size_t kCrowd = 64;
  hit.reserve(kCrowd);
  self.engine().system<PhysicsWorld>().overlap_sphere(self.object().position(), radius, hit);
}

Ref<physicsoverlap1> physicsoverlap1::_instace;

void physicsoverlap1::start() {
  if (!_instace) _instace = *this;
}

void physicsoverlap1::update() {
  nearby_colliders(*this, kRadius, hit);
  for (const Collider* c : hit) {
    const std::string& tag = c->object().tag();
    if (tag != names::tags::hurdles && tag != names::tags::Enemy) continue;
    animator->play(attack ? names::animations::SwordAndShieldSlash0 : names::animations::Attack);
  }
}

}  // namespace wy
