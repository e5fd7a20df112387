#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/physics/world_state.hpp"

namespace wy::physics_detail {
namespace {

constexpr int kIterations = 4;
constexpr float kSlop = 1e-4f;
// Contacts whose normal is steeper than this are ground or roofs, which the height pin handles.
constexpr float kSteepNormal = 0.7f;

// The deepest contact of one of a truck's colliders with what blocks trucks: static solids that
// keep blocks_trucks and other trucks. Its own colliders, hammers, triggers and debris are
// passed through.
struct BlockerTest : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  const BodySlot* truck = nullptr;
  float deepest = kSlop;
  glm::vec3 push{0.0f};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kColliderOwner) return false;
    const auto* slot = static_cast<const ColliderSlot*>(o->getUserPointer());
    if (!slot->solid()) return false;
    if (slot->body == nullptr) return slot->collider->blocks_trucks;
    const RigidBody& other = *slot->body->body;
    return slot->body != truck && other.is_kinematic() && other.blocked_by_solids();
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    // The normal points from b toward a: a truck that is a moves along it, as b against it.
    btVector3 n = point.m_normalWorldOnB;
    if (a->getCollisionObject() != self) n = -n;
    if (std::abs(n.y()) > kSteepNormal) return 0;
    deepest = depth;
    push = glm::vec3(n.x(), 0.0f, n.z()) * depth;
    return 0;
  }
};

}  // namespace

void WorldState::depenetrate() {
  for (auto& body : bodies) {
    const RigidBody& rb = *body->body;
    if (!rb.is_kinematic() || !rb.blocked_by_solids()) continue;
    SceneObject& truck = rb.object();
    if (truck.destroyed() || !truck.active_in_hierarchy()) continue;
    if (truck.world_matrix() == body->settled) continue;
    for (int i = 0; i < kIterations; ++i) {
      float deepest = kSlop;
      glm::vec3 push{0.0f};
      for (ColliderSlot* m : body->members) {
        if (!m->in_world || !m->solid() || !m->object) continue;
        BlockerTest test;
        test.self = m->object.get();
        test.truck = body.get();
        world.contactTest(m->object.get(), test);
        if (test.deepest > deepest) {
          deepest = test.deepest;
          push = test.push;
        }
      }
      if (deepest <= kSlop) break;
      truck.set_position(truck.position() + push);
      for (ColliderSlot* m : body->members)
        if (m->in_world && m->object) place(*m, m->collider->geometry());
    }
    body->settled = truck.world_matrix();
  }
}

}  // namespace wy::physics_detail
