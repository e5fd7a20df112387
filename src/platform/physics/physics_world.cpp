/*
 * Keeps the register of colliders and rigid bodies, decides which colliders take part in the
 * simulation, runs the tick and answers sphere queries. add() gives a collider or body a slot that
 * the component points to, and remove() clears that pointer, so a null slot means not registered.
 * Colliders go in and out of the simulation through enter() and leave(), with in_world telling
 * where they stand. When a collider's owner or its body's kind changes, it is taken out and put in
 * again, because its form in the simulation depends on the body.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/physics/world_state.hpp"

namespace wy {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;

PhysicsWorld::PhysicsWorld(Engine& engine) : state_(std::make_unique<physics_detail::WorldState>(engine)) {}

// Defined here because destroying state_ needs WorldState as a complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) {
  auto& s = *state_;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &collider;
  slot->id = s.next_id++;
  // A body without a slot is passed over: its own add() claims the colliders below it when it
  // registers.
  if (RigidBody* body = collider.attached_body(); body != nullptr && body->slot_ != nullptr) {
    slot->body = body->slot_;
    body->slot_->members.push_back(slot.get());
  }
  collider.world_ = this;
  collider.slot_ = slot.get();
  slot->index = s.colliders.size();
  s.colliders.push_back(std::move(slot));
  update_liveness(collider);
}

void PhysicsWorld::remove(Collider& collider) {
  ColliderSlot* slot = collider.slot_;
  if (slot == nullptr) return;
  auto& s = *state_;
  // Pairs hold pointers to the slot, so they are dropped before it is freed further down.
  s.drop_pairs_of(*slot);
  s.leave(*slot);
  s.forget(*slot);
  if (slot->body != nullptr) std::erase(slot->body->members, slot);
  collider.world_ = nullptr;
  collider.slot_ = nullptr;
  // Its place is left empty, and the list closed up once half of it is: a break-up's pieces
  // going at once each cost a walk of the city's colliders before.
  s.colliders[slot->index].reset();
  // Cleared places still count in size(), so with 10 entries the sixth removal closes the list up.
  // The slots are then renumbered, because remove() finds a slot's place by its index. Until that
  // happens the list has null entries.
  if (++s.removed_colliders > s.colliders.size() / 2) {
    std::erase(s.colliders, nullptr);
    for (std::size_t i = 0; i < s.colliders.size(); ++i) s.colliders[i]->index = i;
    s.removed_colliders = 0;
  }
}

void PhysicsWorld::add(RigidBody& body) {
  auto& s = *state_;
  auto slot = std::make_unique<BodySlot>();
  slot->body = &body;
  slot->id = s.next_id++;
  body.world_ = this;
  body.slot_ = slot.get();
  BodySlot* made = slot.get();
  s.bodies.push_back(std::move(slot));
  // Colliders below that belonged to an outer body, or to none, now belong to this one.
  std::vector<Collider*> below;
  body.object().collect_in_children(below);
  for (Collider* collider : below) {
    ColliderSlot* c = collider->slot_;
    // A collider with no slot picks its body in its own add(), and one with a nearer body stays
    // with that one.
    if (c == nullptr || collider->attached_body() != &body) continue;
    const bool was_in = c->in_world;
    // The collider leaves under its old owner and enters under the new one; c->body changes only
    // while it is out.
    s.leave(*c);
    if (c->body != nullptr) std::erase(c->body->members, c);
    c->body = made;
    made->members.push_back(c);
    if (was_in) s.enter(*c);
  }
  s.refresh_body(*made);
}

void PhysicsWorld::remove(RigidBody& body) {
  BodySlot* slot = body.slot_;
  if (slot == nullptr) return;
  auto& s = *state_;
  slot->removing = true;
  s.refresh_body(*slot);
  SceneObject* parent = body.object().parent();
  // The search starts at the parent so that it does not find the body being removed.
  RigidBody* outer = parent != nullptr ? parent->get_in_parents<RigidBody>() : nullptr;
  BodySlot* next = outer != nullptr ? outer->slot_ : nullptr;
  for (ColliderSlot* c : slot->members) {
    const bool was_in = c->in_world;
    s.leave(*c);
    c->body = next;
    if (next != nullptr) next->members.push_back(c);
    // Members that are no longer live change owner but stay out; a later update_liveness() can
    // bring them in.
    if (was_in && c->collider->live()) s.enter(*c);
  }
  body.world_ = nullptr;
  body.slot_ = nullptr;
  // The slot is freed last, after its members have been pointed at the outer body or at none.
  std::erase_if(s.bodies, [slot](const auto& b) { return b.get() == slot; });
}

void PhysicsWorld::update_liveness(Collider& collider) {
  ColliderSlot* slot = collider.slot_;
  if (slot == nullptr) return;
  const bool live = collider.live();
  // Repeated notices for the same state end here, so callers need not check whether anything
  // changed.
  if (live == slot->in_world) return;
  auto& s = *state_;
  if (live) {
    s.enter(*slot);
  } else {
    // Dropping the pairs first is what makes a contact end without an exit callback.
    s.drop_pairs_of(*slot);
    s.leave(*slot);
  }
}

void PhysicsWorld::body_changed(RigidBody& body) {
  BodySlot* slot = body.slot_;
  if (slot == nullptr) return;
  auto& s = *state_;
  // Kinematic members are objects of their own, dynamic ones parts of the body's shape.
  for (ColliderSlot* c : slot->members) {
    if (!c->in_world) continue;
    s.leave(*c);
    s.enter(*c);
  }
  s.refresh_body(*slot);
}

// Activity is inherited from ancestors, so a change on one object is carried down to the colliders
// and bodies of its whole subtree.
void PhysicsWorld::update_liveness_below(SceneObject& object) {
  for (const auto& component : object.components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get()))
      update_liveness(*collider);
    else if (auto* body = dynamic_cast<RigidBody*>(component.get()); body != nullptr && body->slot_ != nullptr)
      state_->refresh_body(*body->slot_);
  }
  for (SceneObject* child : object.children()) update_liveness_below(*child);
}

void PhysicsWorld::object_destroyed(SceneObject& object) { update_liveness_below(object); }

// Only notes the change; no collider enters or leaves the simulation during this call.
void PhysicsWorld::object_reparented(SceneObject& /*object*/) { state_->liveness_unknown = true; }

void PhysicsWorld::object_moved(SceneObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider != nullptr && collider->slot_ != nullptr)
      state_->wake(*collider->slot_);
}

void PhysicsWorld::wake(Collider& collider) {
  if (collider.slot_ != nullptr) state_->wake(*collider.slot_);
}

void PhysicsWorld::object_activity_changed(SceneObject& object) { update_liveness_below(object); }

// The order matters. Colliders and bodies are synced first, since depenetrate() tests them where
// they were placed and moves trucks out of solids before the step. Contacts come last, so
// callbacks run after the step's results are written back and may change the world without
// disturbing it.
void PhysicsWorld::physics_tick() {
  auto& s = *state_;
  s.sync_colliders();
  for (auto& body : s.bodies) s.sync_body(*body);
  s.end_freshness();
  s.depenetrate();
  s.step();
  s.write_back();
  s.deliver_contacts();
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const glm::vec3& centre, float radius) {
  std::vector<Collider*> found;
  overlap_sphere(centre, radius, found);
  return found;
}

void PhysicsWorld::overlap_sphere(const glm::vec3& centre, float radius, std::vector<Collider*>& found) {
  auto& s = *state_;
  s.sync_fresh();
  found.clear();

  // The broadphase finds the candidates, an exact test of the sphere against each primitive
  // keeps those that overlap: a general contact test per candidate costs several times as much
  // when a break-up's pieces are in range.
  const btVector3 at = physics_detail::to_bullet(centre);
  // A negative radius counts as 0, which makes the query a single point.
  const float r = std::max(radius, 0.0f);
  const auto add = [&found](ColliderSlot* slot) {
    if (slot != nullptr) found.push_back(slot->collider);
  };
  const btVector3 reach(r, r, r);
  // The box around the sphere also catches shapes near its corners: with r 1, a point at (0.9,
  // 0.9, 0) from the centre is in the box but about 1.27 away, so the exact test has to drop it.
  s.broadphase.query(btDbvtVolume::FromMM(at - reach, at + reach), [&](const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    const btTransform& t = object->getWorldTransform();
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) {
      if (physics_detail::sphere_touches(*shape, t, at, r)) add(s.resolve(object, 0));
      return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Each part of a compound is tested in its own world pose, so a body yields only the colliders
    // the sphere reaches and not all its members.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      if (physics_detail::sphere_touches(*compound->getChildShape(i), t * compound->getChildTransform(i), at, r))
        add(s.resolve(object, i));
  });

  // Sorting by id gives results in order of registration, whatever order the broadphase visits
  // them in, and puts duplicates side by side for unique().
  std::sort(found.begin(), found.end(), [](Collider* x, Collider* y) { return x->slot_->id < y->slot_->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace wy
