#include "platform/physics/primitives.hpp"

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

SceneObject& create_primitive(Engine& engine, Primitive type, SceneObject* parent) {
  const bool cube = type == Primitive::Cube;
  SceneObject& object = engine.create(cube ? "Cube" : "Capsule", parent);
  auto& renderer = object.add<MeshRenderer>();
  renderer.mesh = cube ? cube_mesh() : capsule_mesh();
  renderer.material = std::make_shared<Material>(Material{cube ? "Cube" : "Capsule"});
  if (cube)
    object.add<BoxCollider>();
  else
    object.add<CapsuleCollider>();
  return object;
}

}  // namespace wy
