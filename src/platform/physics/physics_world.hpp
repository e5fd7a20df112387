#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/scene_system.hpp"

namespace wy {

class Collider;
class Engine;
class RigidBody;
namespace physics_detail {
struct WorldState;
}

// The scene's dynamics world. Each physics tick, after the scripts' physics steps, it moves
// the colliders that follow their objects, pushes script-moved trucks out of what blocks them,
// steps the simulation once by the fixed step, writes dynamic poses back to their objects and
// then delivers the contact callbacks of the pairs that began or ended: exits before enters,
// by the creation order of the receiving object and then of the other.
//
// Which pairs report: a trigger pair for a trigger and any other collider, once per pair of
// colliders; a collision pair for two solid colliders of which at least one belongs to a
// rigid body, once per pair of bodies (a body is a rigid body with all its colliders, or the
// body-less colliders of one object). A callback reaches the components of the collider's own
// object and of its body's object.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr float kFixedStep = 1.0f / 60.0f;

  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // Every collider whose volume overlaps the sphere, triggers and the caller's own included,
  // each once, in the order the colliders were made. Touching counts; near misses do not.
  std::vector<Collider*> overlap_sphere(const glm::vec3& centre, float radius);
  // The same into found, emptied first; a caller that keeps found queries without allocating.
  void overlap_sphere(const glm::vec3& centre, float radius, std::vector<Collider*>& found);

  // A group no body has yet, for RigidBody::set_group.
  int new_group() { return ++last_group_; }
  // The one group of this world's debris, made on first use: debris passes through debris.
  int debris_group() {
    if (debris_group_ == 0) debris_group_ = new_group();
    return debris_group_;
  }

  void physics_tick() override;
  void object_destroyed(SceneObject& object) override;
  void object_activity_changed(SceneObject& object) override;
  void object_reparented(SceneObject& object) override;
  void object_moved(SceneObject& object) override;

  // What colliders and bodies tell the world about themselves.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void update_liveness(Collider& collider);
  void body_changed(RigidBody& body);
  void wake(Collider& collider);  // a field of it changed
  physics_detail::WorldState& state() { return *state_; }

 private:
  void update_liveness_below(SceneObject& object);

  std::unique_ptr<physics_detail::WorldState> state_;
  int last_group_ = 0;
  int debris_group_ = 0;
};

}  // namespace wy
