#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/mesh/material.hpp"
#include "platform/mesh/mesh.hpp"

namespace wy {

class MeshRenderer;

// The flying fragments of an exploded mesh, on an effect object of their own.
//
// What a renderer draws: every frame this rebuilds the fragments' vertices into a new Mesh
// (a new Mesh::id(), so an upload cache keyed by id sees the change) and puts it in the
// effect object's MeshRenderer, whose material is the effect's own copy of the exploded
// object's material; the fade lowers that copy's alpha and marks it transparent. Headless runs
// compute the same meshes.
//
// Each fragment is one triangle and its back-facing copy, six vertices in the mesh. It moves
// along its face normal, spins about its centre and, with gravity, falls with the world's
// gravity taken in the effect object's axes (its velocity gains gravity times the time since
// the explosion). From fade_delay seconds on the alpha falls to 0 over fade_seconds; then the
// effect object destroys itself.
class MeshExplosion : public Component {
 public:
  struct Fragment {
    glm::vec3 centre;  // of the triangle at the explosion, in the effect object's axes
    glm::vec3 normal;  // the face normal it flies along
    float speed;       // units per second
    glm::vec3 spin_axis;
    float spin_speed;  // degrees per second
  };

  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeSeconds = 2.0f;

  // rest: the fragments' vertices at the explosion (six per fragment), in the effect's axes.
  MeshExplosion(Mesh rest, std::vector<Fragment> fragments, const glm::vec3& gravity, const Material& material);

  void created() override;
  void update() override;

  const std::vector<Fragment>& fragments() const { return fragments_; }
  const Mesh& mesh() const { return *mesh_; }
  const Material& material() const { return *material_; }
  float age() const;

 private:
  void rebuild(float age);
  void fade(float age);

  Mesh rest_;
  std::vector<Fragment> fragments_;
  glm::vec3 gravity_;
  std::shared_ptr<Material> material_;
  float start_alpha_;
  std::shared_ptr<const Mesh> mesh_;
  double start_time_ = 0.0;
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace wy
