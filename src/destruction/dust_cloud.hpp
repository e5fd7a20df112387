#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/scene_object.hpp"
#include "platform/mesh/material.hpp"

namespace wy {

// Dust where a building stood: a ring of soft puffs over its footprint that swell, drift out
// and up and fade away, then remove themselves. Every puff of every cloud shares one mesh, so
// all the dust on screen is one instanced draw, and the spread comes from the building's own
// creation index, not the random source, so a seeded match plays the same with it.
class DustCloud : public Component {
 public:
  static constexpr float kSeconds = 1.6f;
  static constexpr int kPuffs = 7;
  static constexpr const char* kName = "dust";

  // The cloud for a building that has just broken, on the ground under it.
  static SceneObject& raise(Engine& engine, const SceneObject& building);

  void update() override;

  // How far through its life the cloud is, from 0 to 1.
  float progress() const;
  const Material& material() const { return *material_; }

 private:
  struct Puff {
    Ref<SceneObject> object;
    glm::vec3 start;
    glm::vec3 drift;  // units per second
    float size;
  };
  std::vector<Puff> puffs_;
  std::shared_ptr<Material> material_;
  double born_ = 0.0;
};

}  // namespace wy
