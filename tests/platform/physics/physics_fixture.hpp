/*
 * Builds small physics scenes in a headless engine, steps them and records their contact
 * callbacks. A test creates objects with the make functions, turns some into bodies, and moves
 * time on with frames or simulate. Probes put on objects all write to the fixture's one list, in
 * the order the callbacks come, and take_contacts empties it between the phases of a test.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy::test {

// Records every contact callback its object gets as "<own> <kind> <other>".
class ContactProbe : public Component {
 public:
  explicit ContactProbe(std::vector<std::string>& record) : record_(record) {}

  void on_trigger_enter(Collider& other) override { note("trigger-enter", other.object().name()); }
  void on_trigger_exit(Collider& other) override { note("trigger-exit", other.object().name()); }
  void on_collision_enter(const Collision& c) override { note("collision-enter", c.other_object->name()); }
  void on_collision_exit(const Collision& c) override { note("collision-exit", c.other_object->name()); }

 private:
  void note(const char* what, const std::string& other) {
    record_.push_back(object().name() + " " + what + " " + other);
  }
  // Refers to the list passed in and does not own it, so the list must outlive the callbacks.
  std::vector<std::string>& record_;
};

// A floor, boxes, and a clock that runs headless frames of 1/60 s (one physics step each).
class PhysicsFixture : public ::testing::Test {
 public:
  Engine engine{SceneList{}};
  std::vector<std::string> contacts;

  PhysicsWorld& world() { return engine.system<PhysicsWorld>(); }

  // A static slab whose top face is at height top.
  SceneObject& make_floor(float top = 0.0f) {
    SceneObject& floor = engine.create("Floor");
    // The slab is 1 thick, so its centre lies half a unit below the top face.
    floor.set_position({0.0f, top - 0.5f, 0.0f});
    floor.add<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    return floor;
  }

  SceneObject& make_box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
    SceneObject& box = engine.create(name);
    box.set_position(position);
    box.add<BoxCollider>().size = size;
    return box;
  }

  RigidBody& make_dynamic(SceneObject& object, float mass = 1.0f) {
    auto& body = object.add<RigidBody>();
    body.set_mass(mass);
    return body;
  }

  RigidBody& make_kinematic(SceneObject& object) {
    auto& body = object.add<RigidBody>();
    body.set_kinematic(true);
    return body;
  }

  void probe(SceneObject& object) { object.add<ContactProbe>(contacts); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  // Rounds to the nearest frame: a product that falls just under a whole number would lose a step
  // if it were cut off.
  void simulate(double seconds) { frames(static_cast<int>(std::lround(seconds * GameTime::kPhysicsRate))); }

  // Leaves the list empty, so the next call returns just what happened in between.
  std::vector<std::string> take_contacts() { return std::exchange(contacts, {}); }
};

}  // namespace wy::test
