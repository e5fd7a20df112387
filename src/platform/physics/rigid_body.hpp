#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace wy {

class PhysicsWorld;
namespace physics_detail {
struct WorldState;
struct BodySlot;
}  // namespace physics_detail

enum class ForceMode {
  Force,    // over the next physics step: velocity changes by force × step / mass
  Impulse,  // at once: velocity changes by impulse / mass
};

// Makes its object and every collider below it (down to the next rigid body) one body.
// Dynamic: simulated with gravity, its pose written back to the object after each step; its
// centre of mass is the object's origin. Kinematic: moved by its object, never by the
// simulation; with blocked_by_solids set (trucks) it is pushed back out of the body-less solids
// that block trucks (walls) before each step, sideways only. Trucks pass through each other.
class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void set_mass(float mass);
  bool is_kinematic() const { return kinematic_; }
  void set_kinematic(bool kinematic);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool use);
  bool blocked_by_solids() const { return blocked_by_solids_; }
  void set_blocked_by_solids(bool blocked) { blocked_by_solids_ = blocked; }
  // Bodies that share a non-zero group never touch each other, only everything else: a
  // break-up's pieces (see PhysicsWorld::new_group).
  int group() const { return group_; }
  void set_group(int group);

  // Dynamic bodies in the world only; zero otherwise.
  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& velocity);
  glm::vec3 angular_velocity() const;
  bool sleeping() const;
  void wake_up();

  void add_force(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void add_force_at_position(const glm::vec3& force, const glm::vec3& point, ForceMode mode = ForceMode::Force);
  // See explosion_force.hpp for the formula.
  void add_explosion_force(float force, const glm::vec3& centre, float radius, float upward = 0.0f,
                           ForceMode mode = ForceMode::Force);

  void created() override;
  void rejoin_systems() override { created(); }
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldState;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool use_gravity_ = true;
  bool blocked_by_solids_ = false;
  int group_ = 0;
  PhysicsWorld* world_ = nullptr;
  physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace wy
