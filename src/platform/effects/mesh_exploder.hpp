#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace wy {

class SceneObject;

// Shows its object's mesh flying apart. When added it prepares the mesh of the MeshRenderer on
// its own object: every triangle becomes a fragment of its own, with its corners, summed vertex
// normals and vertex colour. Prepared meshes are cached for the process, keyed by Mesh::id(),
// and reused. explode() makes
// a separate effect object (a MeshExplosion) named after this object, at its world position
// and rotation, and leaves this object alone. Logs "Prepare" and "Explode".
class MeshExploder : public Component {
 public:
  static constexpr float kMinSpeed = 1.0f;  // units per second along the face normal
  static constexpr float kMaxSpeed = 5.0f;
  static constexpr float kMinSpin = 90.0f;  // degrees per second
  static constexpr float kMaxSpin = 360.0f;

  // One triangle of a prepared mesh, in the object's own axes, unscaled.
  struct Triangle {
    glm::vec3 corners[3];
    glm::vec3 normal;  // the sum of its vertex normals; zero when the mesh has none
    glm::vec4 colour;  // the mean of its vertex colours
  };

  bool gravity = false;

  void created() override;
  // The effect object; its fragments keep this object's scale.
  SceneObject& explode();

  // Empties the cache of prepared meshes (a fresh process state).
  static void forget_prepared_meshes();

 private:
  std::shared_ptr<const std::vector<Triangle>> prepared_;  // empty when the object has no mesh
};

}  // namespace wy
