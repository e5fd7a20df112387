#include "platform/core/scene_object.hpp"
#include "platform/physics/world_state.hpp"

namespace wy::physics_detail {
namespace {

constexpr int kIterations = 4;
constexpr float kSlop = 1e-4f;
// A normal with less than this across is taken as straight up or down: the truck then gives
// way along the line from the blocker's centre to its own.
constexpr float kUpright = 0.05f;

// Trucks give way sideways only, whatever the contact's normal: a truck pressed into a wall
// from above comes out on its own side of it, never over the top.
glm::vec3 sideways(const btVector3& normal, const btVector3& truck, const btVector3& blocker) {
  glm::vec2 across(normal.x(), normal.z());
  if (glm::length(across) < kUpright) across = {truck.x() - blocker.x(), truck.z() - blocker.z()};
  const float length = glm::length(across);
  if (length == 0.0f) return {1.0f, 0.0f, 0.0f};
  return glm::vec3(across.x, 0.0f, across.y) / length;
}

// The deepest contact of one of a truck's colliders with what blocks trucks: body-less solids
// that keep blocks_trucks. Other trucks, its own colliders, hammers, triggers and debris are
// passed through.
struct BlockerTest : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  float deepest = kSlop;
  glm::vec3 push{0.0f};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kColliderOwner) return false;
    const auto* slot = static_cast<const ColliderSlot*>(o->getUserPointer());
    return slot->body == nullptr && slot->solid() && slot->collider->blocks_trucks;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    // The normal points from b toward a: a truck that is a moves along it, as b against it.
    btVector3 n = point.m_normalWorldOnB;
    const btCollisionObject* blocker = b->getCollisionObject();
    if (a->getCollisionObject() != self) {
      n = -n;
      blocker = a->getCollisionObject();
    }
    deepest = depth;
    push = sideways(n, self->getWorldTransform().getOrigin(), blocker->getWorldTransform().getOrigin()) * depth;
    return 0;
  }
};

// The blockers that touch one of a truck's colliders, among the pairs the broadphase found for
// it: a truck collider was placed (and its pairs found) before the push-out, so no search of
// the city's trees is needed. Objects added since the last step have their pairs found only in
// the next one: then the trees are searched.
void find_blockers(WorldState& s, btRigidBody& self, BlockerTest& test) {
  if (s.broadphase.deferring()) {
    s.world.contactTest(&self, test);
    return;
  }
  const btBroadphaseProxy* own = self.getBroadphaseHandle();
  btBroadphasePairArray& pairs = s.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphaseProxy* other = pairs[i].m_pProxy0 == own   ? pairs[i].m_pProxy1
                               : pairs[i].m_pProxy1 == own ? pairs[i].m_pProxy0
                                                           : nullptr;
    if (other != nullptr && test.needsCollision(other))
      s.world.contactPairTest(&self, static_cast<btCollisionObject*>(other->m_clientObject), test);
  }
}

}  // namespace

void WorldState::depenetrate() {
  for (auto& body : bodies) {
    const RigidBody& rb = *body->body;
    if (!rb.is_kinematic() || !rb.blocked_by_solids()) continue;
    SceneObject& truck = rb.object();
    if (truck.destroyed() || !truck.active_in_hierarchy()) continue;
    const glm::mat4 placed = truck.world_matrix();
    if (placed == body->settled) continue;
    bool pushed = false;
    for (int i = 0; i < kIterations; ++i) {
      float deepest = kSlop;
      glm::vec3 push{0.0f};
      for (ColliderSlot* m : body->members) {
        if (!m->in_world || !m->solid() || !m->object) continue;
        BlockerTest test;
        test.self = m->object.get();
        find_blockers(*this, *m->object, test);
        if (test.deepest > deepest) {
          deepest = test.deepest;
          push = test.push;
        }
      }
      if (deepest <= kSlop) break;
      pushed = true;
      truck.set_position(truck.position() + push);
      for (ColliderSlot* m : body->members)
        if (m->in_world && m->object) place(*m, m->collider->geometry());
    }
    body->settled = pushed ? truck.world_matrix() : placed;
  }
}

}  // namespace wy::physics_detail
