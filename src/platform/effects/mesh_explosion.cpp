/*
 * Computes where each fragment is directly from its age, so nothing accumulates from frame to
 * frame. update() notes the age, marks the poses out of date and fades the material; the first
 * poses() call after that fills the shared vector, and fragment_matrix() reads from it.
 */
#include "platform/effects/mesh_explosion.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace wy {

// poses_ takes its size from the member, not the parameter, which has been moved from by then;
// fragments_ must stay declared before poses_.
MeshExplosion::MeshExplosion(std::vector<Fragment> fragments, const glm::vec3& gravity, const Material& material)
    : fragments_(std::move(fragments)),
      poses_(fragments_.size()),
      gravity_(gravity),
      material_(std::make_shared<Material>(material)),
      start_alpha_(material.colour.w) {}

const std::shared_ptr<const Mesh>& MeshExplosion::fragment_shape() {
  static const std::shared_ptr<const Mesh> shape = [] {
    Mesh m;
    m.name = "explosion fragment";
    const glm::vec3 corners[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    for (int k = 0; k < 3; ++k) {
      m.positions.push_back(corners[k]);
      m.normals.emplace_back(0.0f, 0.0f, 1.0f);
    }
    for (int k = 2; k >= 0; --k) {
      m.positions.push_back(corners[k]);
      m.normals.emplace_back(0.0f, 0.0f, -1.0f);
    }
    m.colours.assign(6, glm::vec4(1.0f));
    m.indices = {0, 1, 2, 3, 4, 5};
    return std::make_shared<const Mesh>(std::move(m));
  }();
  return shape;
}

void MeshExplosion::created() { start_time_ = engine().time().time; }

// The subtraction is done in double, so a long-running clock does not cost the small age its
// precision.
float MeshExplosion::age() const { return static_cast<float>(engine().time().time - start_time_); }

void MeshExplosion::update() {
  const float t = age();
  posed_age_ = t;
  posed_ = false;
  fade(t);
}

const std::vector<MeshExplosion::Pose>& MeshExplosion::poses() const {
  if (posed_) return poses_;
  posed_ = true;
  const float t = posed_age_;
  // At t = 2 a fragment of speed 3 is 6 units along its normal plus 2 * gravity_.
  const glm::vec3 fall = 0.5f * gravity_ * t * t;
  for (std::size_t f = 0; f < fragments_.size(); ++f) {
    const Fragment& fragment = fragments_[f];
    poses_[f] = {fragment.centre + fragment.normal * (fragment.speed * t) + fall,
                 glm::angleAxis(glm::radians(fragment.spin_speed * t), fragment.spin_axis)};
  }
  return poses_;
}

glm::mat4 MeshExplosion::fragment_matrix(std::size_t f) const {
  const Fragment& fragment = fragments_[f];
  const Pose& pose = poses()[f];
  const glm::mat3 turn = glm::mat3_cast(pose.rotation);
  // The last column is the first corner; adding the first or second column reaches the other two.
  return {glm::vec4(turn * fragment.edge1, 0.0f), glm::vec4(turn * fragment.edge2, 0.0f),
          glm::vec4(turn * fragment.normal, 0.0f), glm::vec4(pose.position + turn * fragment.corner, 1.0f)};
}

void MeshExplosion::fade(float t) {
  // At t = 1.5 this is (1.5 - 0.5) / 2 = 0.5, so half the starting alpha is left. Until the delay
  // has passed the material is untouched.
  const float faded = std::clamp((t - kFadeDelay) / kFadeSeconds, 0.0f, 1.0f);
  if (faded <= 0.0f) return;
  material_->transparent = true;
  material_->colour.w = start_alpha_ * (1.0f - faded);
  // The tolerance lets a frame that rounding puts just short of the end still destroy the effect.
  if (t >= kFadeDelay + kFadeSeconds - static_cast<float>(Engine::kTimeTolerance)) engine().destroy(object());
}

}  // namespace wy
