#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"

namespace wy {

class RigidBody;
class PhysicsWorld;
namespace physics_detail {
struct WorldState;
struct ColliderSlot;
}  // namespace physics_detail

// A collider's volume in world space: the pose of its centre and its size with the object's
// scale applied (scale lives on the shape, never on the pose).
struct ColliderGeometry {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 half_extents{0.0f};  // box
  float radius = 0.0f;           // sphere, capsule
  float half_height = 0.0f;      // capsule: half the length of its straight part, along its y
  glm::vec3 normal{0.0f};        // half-space: the unit normal of its face, in the pose's axes

  bool operator==(const ColliderGeometry&) const = default;
  bool same_size(const ColliderGeometry& other) const {
    return half_extents == other.half_extents && radius == other.radius && half_height == other.half_height &&
           normal == other.normal;
  }
};

class Collider;

// A field of a collider whose writes the physics world hears of: a collider standing still is
// looked at again only after a change of one of its fields or of its object's place.
template <class T>
class ColliderField {
 public:
  ColliderField(Collider& owner, const T& value) : owner_(&owner), value_(value) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& value);

  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  Collider* owner_;
  T value_;
};

// A volume that follows its object's world transform and scale. It is in the physics world
// while it is enabled and its object is live; switching it off, deactivating or destroying its
// object takes it out at once and ends its contacts without exit callbacks. It belongs to the
// nearest rigid body on its object or up the hierarchy; without one it is static until it is
// first moved, then it follows its object as a kinematic volume. Set the fields right after
// adding it: size and trigger changes are picked up at the next physics step.
class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule, HalfSpace };

  ColliderField<bool> is_trigger{*this, false};
  ColliderField<glm::vec3> center{*this, glm::vec3(0.0f)};  // in the object's own axes; scaled with it
  // A body-less solid blocks script-moved trucks unless this is cleared: things trucks drive
  // into and smash (buildings) still collide with hammers and debris but never hold a truck.
  bool blocks_trucks = true;
  // Cleared, a collider meets only the solid colliders of dynamic bodies: the arena's ground,
  // which holds the debris, while the trucks' height is pinned and no hammer strikes it, so
  // their pairs with it would be tested at every step to tell nobody anything. Read when the
  // broadphase pairs it: set it right after adding it.
  bool meets_kinematic = true;
  // Contact layers: two colliders are paired only when each one's layer is among the bits the
  // other meets (a dynamic body's parts together). The game names its layers; every collider
  // starts on layer 1 and meets all. Queries find every layer. Read when the broadphase pairs
  // it: set them right after adding it.
  std::uint32_t layer = 1;
  std::uint32_t meets = ~0u;

  ~Collider() override;

  Kind kind() const { return kind_; }
  // The nearest rigid body on this object or an ancestor, if any.
  RigidBody* attached_body() const;
  // The object that contact callbacks name for this side: the body's object, else this one's.
  SceneObject& body_object() const;
  // In the physics world now: enabled, object live, registered.
  bool in_world() const;

  ColliderGeometry geometry() const;
  // The point of the volume nearest to point; point itself when it lies inside.
  glm::vec3 closest_point(const glm::vec3& point) const;

  void created() override;
  void rejoin_systems() override { created(); }
  void on_destroy() override;
  void enabled_changed() override;

 protected:
  explicit Collider(Kind kind) : kind_(kind) {}
  // The unscaled size: box half extents, a radius with a capsule's straight half length, or a
  // half-space's normal.
  virtual void local_size(ColliderGeometry& unscaled) const = 0;

 private:
  template <class T>
  friend class ColliderField;
  friend class PhysicsWorld;
  friend struct physics_detail::WorldState;
  friend struct physics_detail::ColliderSlot;
  void field_changed();  // one of its fields was written

  Kind kind_;
  PhysicsWorld* world_ = nullptr;
  physics_detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  ColliderField<glm::vec3> size{*this, glm::vec3(1.0f)};

 protected:
  void local_size(ColliderGeometry& unscaled) const override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  ColliderField<float> radius{*this, 0.5f};

 protected:
  void local_size(ColliderGeometry& unscaled) const override;
};

// Along the object's y axis; height includes both caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  ColliderField<float> radius{*this, 0.5f};
  ColliderField<float> height{*this, 2.0f};

 protected:
  void local_size(ColliderGeometry& unscaled) const override;
};

// Everything behind a plane through the collider's centre is solid, however far behind: a
// boundary that nothing crosses, whatever pushes into it. The plane faces normal, in the
// object's axes; scale does not change it. Static or moved by its object, never part of a
// dynamic body.
class HalfSpaceCollider : public Collider {
 public:
  HalfSpaceCollider() : Collider(Kind::HalfSpace) {}
  ColliderField<glm::vec3> normal{*this, glm::vec3(0.0f, 1.0f, 0.0f)};

 protected:
  void local_size(ColliderGeometry& unscaled) const override;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& value) {
  value_ = value;
  owner_->field_changed();
  return *this;
}

// What a collision callback is told about the other side.
struct Collision {
  SceneObject* other_object = nullptr;  // its rigid body's object, else its collider's object
  Collider* other_collider = nullptr;   // the first of its colliders in the contact
  RigidBody* other_body = nullptr;      // null for a lone collider
  Collider* collider = nullptr;         // this side's collider in the contact
  glm::vec3 point{0.0f};                // a contact point, world
  glm::vec3 normal{0.0f};               // pointing from the other side toward this one
};

}  // namespace wy
