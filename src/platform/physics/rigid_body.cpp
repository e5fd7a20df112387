/*
 * Connects a rigid body component to the physics world and to Bullet. Creation registers it with
 * the world, and destruction withdraws it. Settings are stored in fields and reported through
 * body_changed, so they can be set at any time; velocities and forces go straight to the Bullet
 * object and are dropped when there is none.
 */
#include "platform/physics/rigid_body.hpp"

#include <limits>

#include "platform/core/engine.hpp"
#include "platform/physics/explosion_force.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_state.hpp"

namespace wy {
namespace {

// Null without a slot, outside the world, or when the slot holds no Bullet object, as for a
// kinematic body; callers then return zero or do nothing.
btRigidBody* simulated(physics_detail::BodySlot* slot) {
  return slot != nullptr && slot->in_world ? slot->object.get() : nullptr;
}

}  // namespace

RigidBody::~RigidBody() {
  if (world_ != nullptr) world_->remove(*this);
}

void RigidBody::created() { object().engine().system<PhysicsWorld>().add(*this); }

void RigidBody::on_destroy() {
  if (world_ != nullptr) world_->remove(*this);
}

// Unlike set_kinematic and set_group, this reports to the world even when the value is unchanged.
void RigidBody::set_mass(float mass) {
  mass_ = mass;
  if (world_ != nullptr) world_->body_changed(*this);
}

void RigidBody::set_kinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_ != nullptr) world_->body_changed(*this);
}

void RigidBody::set_use_gravity(bool use) {
  use_gravity_ = use;
  if (world_ != nullptr) world_->body_changed(*this);
}

void RigidBody::set_group(int group) {
  if (group_ == group) return;
  group_ = group;
  if (world_ != nullptr) world_->body_changed(*this);
}

glm::vec3 RigidBody::velocity() const {
  const btRigidBody* b = simulated(slot_);
  return b != nullptr ? physics_detail::to_glm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::set_velocity(const glm::vec3& velocity) {
  if (btRigidBody* b = simulated(slot_)) {
    // Bullet does not move a sleeping body, and setting its velocity does not wake it.
    b->activate(true);
    b->setLinearVelocity(physics_detail::to_bullet(velocity));
  }
}

glm::vec3 RigidBody::angular_velocity() const {
  const btRigidBody* b = simulated(slot_);
  return b != nullptr ? physics_detail::to_glm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

bool RigidBody::sleeping() const {
  const btRigidBody* b = simulated(slot_);
  return b != nullptr && !b->isActive();
}

void RigidBody::wake_up() {
  if (btRigidBody* b = simulated(slot_)) b->activate(true);
}

void RigidBody::add_force(const glm::vec3& force, ForceMode mode) {
  btRigidBody* b = simulated(slot_);
  if (b == nullptr) return;
  b->activate(true);
  // For a mass of 2, a Force of 120 over one 1/60 step adds a speed of 1; as an impulse it adds 60
  // at once.
  if (mode == ForceMode::Force)
    b->applyCentralForce(physics_detail::to_bullet(force));
  else
    b->applyCentralImpulse(physics_detail::to_bullet(force));
}

void RigidBody::add_force_at_position(const glm::vec3& force, const glm::vec3& point, ForceMode mode) {
  btRigidBody* b = simulated(slot_);
  if (b == nullptr) return;
  b->activate(true);
  // Bullet wants the point relative to the centre of mass: point (3,1,0) with centre (1,1,0) gives
  // arm (2,0,0). A zero arm causes no spin.
  const btVector3 arm = physics_detail::to_bullet(point) - b->getCenterOfMassPosition();
  if (mode == ForceMode::Force)
    b->applyForce(physics_detail::to_bullet(force), arm);
  else
    b->applyImpulse(physics_detail::to_bullet(force), arm);
}

void RigidBody::add_explosion_force(float force, const glm::vec3& centre, float radius, float upward, ForceMode mode) {
  btRigidBody* b = simulated(slot_);
  if (b == nullptr) return;
  // The point of the body's colliders nearest the centre; its centre of mass when inside.
  glm::vec3 nearest = physics_detail::to_glm(b->getCenterOfMassPosition());
  float best = std::numeric_limits<float>::infinity();
  for (const physics_detail::ColliderSlot* part : slot_->parts) {
    const glm::vec3 p = part->collider->closest_point(centre);
    // An earlier part may already have replaced nearest, so it is set back to the centre of mass
    // before the search stops.
    if (p == centre) {
      nearest = physics_detail::to_glm(b->getCenterOfMassPosition());
      break;
    }
    const float d = glm::length(p - centre);
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  // Only add_force_at_position wakes the body, so a blast that yields no push leaves a sleeper
  // asleep.
  if (const auto push = explosion_push(force, centre, radius, upward, nearest))
    add_force_at_position(push->force, push->point, mode);
}

}  // namespace wy
