/*
 * Turns a collider's fields and its object's transform into a world-space volume, and passes its
 * life-cycle events on to the physics world. created() registers the collider, which sets world_
 * and slot_; from then on switching, field writes and destruction are forwarded through world_,
 * and each is skipped while that pointer is null. geometry() asks the subclass for the unscaled
 * size through local_size() and then applies the scale; closest_point() works on that result in
 * the volume's own axes.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/world_state.hpp"

namespace wy {

Collider::~Collider() {
  // PhysicsWorld::remove() clears world_, so nothing is left to do here once on_destroy() has run.
  if (world_ != nullptr) world_->remove(*this);
}

void Collider::created() { object().engine().system<PhysicsWorld>().add(*this); }

void Collider::on_destroy() {
  if (world_ != nullptr) world_->remove(*this);
}

void Collider::enabled_changed() {
  if (world_ != nullptr) world_->update_liveness(*this);
}

void Collider::field_changed() {
  if (world_ != nullptr) world_->wake(*this);
}

RigidBody* Collider::attached_body() const { return object().get_in_parents<RigidBody>(); }

SceneObject& Collider::body_object() const {
  const RigidBody* body = attached_body();
  return body != nullptr ? body->object() : object();
}

bool Collider::in_world() const { return slot_ != nullptr && slot_->in_world; }

ColliderGeometry Collider::geometry() const {
  const SceneObject& o = object();
  const glm::vec3 scale = o.lossy_scale();
  const glm::vec3 abs_scale = glm::abs(scale);
  ColliderGeometry g;
  local_size(g);
  g.rotation = o.rotation();
  // The offset takes the signed scale, so a mirrored object mirrors its centre, while sizes take
  // the absolute one.
  g.position = o.position() + g.rotation * (center.get() * scale);
  switch (kind_) {
    case Kind::Box:
      g.half_extents *= abs_scale;
      break;
    case Kind::Sphere:
      g.radius *= std::max({abs_scale.x, abs_scale.y, abs_scale.z});
      break;
    case Kind::Capsule: {
      // The caps scale with the radius, so the straight part is what remains of the height: radius
      // 0.5 and half_height 0.5 at scale (2, 1, 1) give total_half 1, radius 1 and half_height 0,
      // a plain ball.
      const float total_half = (g.half_height + g.radius) * abs_scale.y;
      g.radius *= std::max(abs_scale.x, abs_scale.z);
      g.half_height = std::max(0.0f, total_half - g.radius);
      break;
    }
    case Kind::HalfSpace:
      break;
  }
  return g;
}

glm::vec3 Collider::closest_point(const glm::vec3& point) const {
  const ColliderGeometry g = geometry();
  const glm::vec3 local = glm::inverse(g.rotation) * (point - g.position);
  glm::vec3 nearest = local;
  switch (kind_) {
    case Kind::HalfSpace:
      nearest -= g.normal * std::max(0.0f, glm::dot(local, g.normal));
      break;
    case Kind::Box:
      nearest = glm::clamp(local, -g.half_extents, g.half_extents);
      break;
    case Kind::Sphere:
    case Kind::Capsule: {
      // A sphere's half_height stays 0, so its axis point is the centre.
      const glm::vec3 axis_point{0.0f, std::clamp(local.y, -g.half_height, g.half_height), 0.0f};
      const glm::vec3 out = local - axis_point;
      const float d = glm::length(out);
      if (d > g.radius) nearest = axis_point + out / d * g.radius;
      break;
    }
  }
  // Returning the input itself spares an inside point the rounding of the trip through local axes.
  if (nearest == local) return point;
  return g.position + g.rotation * nearest;
}

void BoxCollider::local_size(ColliderGeometry& unscaled) const { unscaled.half_extents = size.get() * 0.5f; }

void SphereCollider::local_size(ColliderGeometry& unscaled) const { unscaled.radius = radius; }

void CapsuleCollider::local_size(ColliderGeometry& unscaled) const {
  unscaled.radius = radius;
  unscaled.half_height = std::max(0.0f, height * 0.5f - radius);
}

void HalfSpaceCollider::local_size(ColliderGeometry& unscaled) const { unscaled.normal = glm::normalize(normal.get()); }

}  // namespace wy
