#pragma once

#include <memory>

#include "platform/core/component.hpp"
#include "platform/mesh/mesh.hpp"

namespace wy {

class SceneObject;

// Shows its object's mesh flying apart. When added it prepares the mesh of the MeshRenderer on
// its own object: every triangle becomes a fragment with three vertices of its own, followed
// by a back-facing copy (vertex order reversed, normals negated) so it shows from both sides.
// Prepared meshes are cached for the process, keyed by Mesh::id(), and reused. explode() makes
// a separate effect object (a MeshExplosion) named after this object, at its world position
// and rotation, and leaves this object alone. Logs "Prepare" and "Explode".
class MeshExploder : public Component {
 public:
  static constexpr float kMinSpeed = 1.0f;  // units per second along the face normal
  static constexpr float kMaxSpeed = 5.0f;
  static constexpr float kMinSpin = 90.0f;  // degrees per second
  static constexpr float kMaxSpin = 360.0f;

  bool gravity = false;

  void created() override;
  // The effect object; its fragments keep this object's scale.
  SceneObject& explode();

  // Empties the cache of prepared meshes (a fresh process state).
  static void forget_prepared_meshes();

 private:
  std::shared_ptr<const Mesh> prepared_;  // empty when the object has no mesh
};

}  // namespace wy
