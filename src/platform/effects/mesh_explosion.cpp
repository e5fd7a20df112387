#include "platform/effects/mesh_explosion.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"

namespace wy {

MeshExplosion::MeshExplosion(Mesh rest, std::vector<Fragment> fragments, const glm::vec3& gravity,
                             const Material& material)
    : rest_(std::move(rest)),
      fragments_(std::move(fragments)),
      gravity_(gravity),
      material_(std::make_shared<Material>(material)),
      start_alpha_(material.colour.w),
      mesh_(std::make_shared<const Mesh>(rest_)) {}

void MeshExplosion::created() {
  start_time_ = engine().time().time;
  renderer_ = &object().add<MeshRenderer>();
  renderer_->mesh = mesh_;
  renderer_->material = material_;
  renderer_->casts_shadow = false;
}

float MeshExplosion::age() const { return static_cast<float>(engine().time().time - start_time_); }

void MeshExplosion::update() {
  const float t = age();
  rebuild(t);
  fade(t);
}

void MeshExplosion::rebuild(float t) {
  auto mesh = std::make_shared<Mesh>(rest_);
  for (std::size_t f = 0; f < fragments_.size(); ++f) {
    const Fragment& fragment = fragments_[f];
    const glm::quat spin = glm::angleAxis(glm::radians(fragment.spin_speed * t), fragment.spin_axis);
    const glm::vec3 centre = fragment.centre + fragment.normal * (fragment.speed * t) + 0.5f * gravity_ * t * t;
    for (std::size_t v = f * 6; v < f * 6 + 6; ++v) {
      mesh->positions[v] = centre + spin * (rest_.positions[v] - fragment.centre);
      mesh->normals[v] = spin * rest_.normals[v];
    }
  }
  mesh_ = mesh;
  renderer_->mesh = mesh_;
}

void MeshExplosion::fade(float t) {
  const float faded = std::clamp((t - kFadeDelay) / kFadeSeconds, 0.0f, 1.0f);
  if (faded <= 0.0f) return;
  material_->transparent = true;
  material_->colour.w = start_alpha_ * (1.0f - faded);
  if (t >= kFadeDelay + kFadeSeconds - static_cast<float>(Engine::kTimeTolerance)) engine().destroy(object());
}

}  // namespace wy
