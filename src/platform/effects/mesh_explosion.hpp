#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/mesh/material.hpp"
#include "platform/mesh/mesh.hpp"

namespace wy {

// The flying fragments of an exploded mesh, on an effect object of their own.
//
// Each fragment is one triangle of the mesh. It moves along its face normal, spins about its
// centre and, with gravity, falls with the world's gravity taken in the effect object's axes
// (its velocity gains gravity times the time since the explosion). From kFadeDelay seconds on
// the alpha of the effect's own material copy falls to 0 over kFadeSeconds and the copy is
// marked transparent; then the effect object destroys itself.
//
// A frame only notes the fragments' age; their poses (a position and a rotation each) are
// worked out for that age when first asked for, so a headless run never computes one. No
// vertex is touched, nothing is allocated. A renderer draws every fragment as an instance of
// fragment_shape() with fragment_matrix() as its transform, so the vertex work happens where
// the drawing does.
class MeshExplosion : public Component {
 public:
  struct Fragment {
    glm::vec3 centre;  // of the triangle at the explosion, in the effect object's axes
    glm::vec3 normal;  // the face normal it flies along
    float speed;       // units per second
    glm::vec3 spin_axis;
    float spin_speed;  // degrees per second
    // The triangle around its centre: its first corner and the edges to the other two.
    glm::vec3 corner;
    glm::vec3 edge1;
    glm::vec3 edge2;
    float radius;      // the farthest corner from the centre
    glm::vec4 colour;  // the triangle's vertex colour
  };
  struct Pose {
    glm::vec3 position;  // of the fragment's centre, in the effect object's axes
    glm::quat rotation;
  };

  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeSeconds = 2.0f;

  MeshExplosion(std::vector<Fragment> fragments, const glm::vec3& gravity, const Material& material);

  void created() override;
  void update() override;

  const std::vector<Fragment>& fragments() const { return fragments_; }
  // At the age of the last every-frame step (0 before the first).
  const std::vector<Pose>& poses() const;
  const Material& material() const { return *material_; }
  float age() const;

  // Fragment f now, in the effect object's axes: takes the unit triangle (0, 0, 0), (1, 0, 0),
  // (0, 1, 0) to its corners and +z to its face normal.
  glm::mat4 fragment_matrix(std::size_t f) const;
  // The unit triangle facing +z and a reversed copy facing -z, so a fragment shows from both
  // sides; white, tinted per fragment. Shared by every explosion.
  static const std::shared_ptr<const Mesh>& fragment_shape();

 private:
  void fade(float age);

  std::vector<Fragment> fragments_;
  mutable std::vector<Pose> poses_;
  float posed_age_ = 0.0f;
  mutable bool posed_ = false;
  glm::vec3 gravity_;
  std::shared_ptr<Material> material_;
  float start_alpha_;
  double start_time_ = 0.0;
};

}  // namespace wy
