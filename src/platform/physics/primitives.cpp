/*
 * Builds a ready-made cube or capsule object: one shared routine creates the object, runs an
 * optional hook, then adds the renderer and last the collider. The plain variant passes an empty
 * hook; the body variant uses it to place the object and add its rigid body.
 */
#include "platform/physics/primitives.hpp"

#include <functional>

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy {

namespace {

SceneObject& make_primitive(Engine& engine, Primitive type, SceneObject* parent,
                            const std::function<void(SceneObject&)>& before_collider) {
  const bool cube = type == Primitive::Cube;
  SceneObject& object = engine.create(cube ? "Cube" : "Capsule", parent);
  if (before_collider) before_collider(object);
  auto& renderer = object.add<MeshRenderer>();
  renderer.mesh = cube ? cube_mesh() : capsule_mesh();
  renderer.material = std::make_shared<Material>(Material{cube ? "Cube" : "Capsule"});
  if (cube)
    object.add<BoxCollider>();
  else
    object.add<CapsuleCollider>();
  return object;
}

}  // namespace

SceneObject& create_primitive(Engine& engine, Primitive type, SceneObject* parent) {
  return make_primitive(engine, type, parent, {});
}

SceneObject& create_primitive_body(Engine& engine, Primitive type, const glm::vec3& position, float scale, float mass,
                                   int group) {
  // Capturing by reference holds because make_primitive calls the function before it returns and
  // keeps no copy.
  return make_primitive(engine, type, nullptr, [&](SceneObject& object) {
    object.set_position(position);
    object.set_local_scale(scale);
    // No collider exists yet, so the setters' reports to the world concern a body without parts.
    auto& body = object.add<RigidBody>();
    body.set_mass(mass);
    body.set_group(group);
  });
}

}  // namespace wy
