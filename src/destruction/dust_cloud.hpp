#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/scene_object.hpp"
#include "platform/mesh/material.hpp"

namespace wy {

// Dust where a building stood: a ring of soft puffs over its footprint that swell, drift out
// and up and fade away, then settle. Every puff of every cloud shares one mesh, so all the
// dust on screen is one instanced draw, and the spread comes from the building's own
// creation index, not the random source, so a seeded match plays the same with it. A settled
// cloud stays in the scene, inactive and named "settled dust N", for the next break to raise
// again, so a break makes no objects while one waits.
class DustCloud : public Component {
 public:
  static constexpr float kSeconds = 1.6f;
  static constexpr int kPuffs = 7;
  static constexpr const char* kName = "dust";
  static constexpr const char* kSettledName = "settled dust";

  // The cloud for a building that has just broken, on the ground under it: a settled one
  // raised again, or a new one while every cloud is in the air.
  static SceneObject& raise(Engine& engine, const SceneObject& building);
  // Makes `count` settled clouds: a scene's clouds for the breaks of its busiest moment.
  static void make_settled(Engine& engine, int count);

  ~DustCloud() override;
  void created() override;
  void update() override;

  // How far through its life the cloud is, from 0 to 1.
  float progress() const;
  const Material& material() const { return *material_; }

 private:
  static DustCloud& make(Engine& engine, int number);
  void settle();

  struct Puff {
    Ref<SceneObject> object;
    glm::vec3 start;
    glm::vec3 drift;  // units per second
  };
  std::array<Puff, kPuffs> puffs_{};
  float size_ = 1.0f;  // every puff's, at its fullest
  std::shared_ptr<Material> material_;
  std::string settled_name_;
  double born_ = 0.0;
};

}  // namespace wy
