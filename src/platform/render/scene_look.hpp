#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/scene_system.hpp"

namespace wy {

class Engine;

// A sky: a vertical gradient from the horizon up to the zenith. The horizon colour is also the
// fog's, so the far edge of the world melts into it.
struct SkyMaterial {
  std::string name;
  glm::vec3 zenith{0.35f, 0.6f, 0.95f};
  glm::vec3 horizon{0.85f, 0.92f, 1.0f};
};

// The look of the active scene: its sky (which scripts swap during a match) and its fog.
// Made on first use and dropped with the scene.
class SceneLook : public SceneSystem {
 public:
  explicit SceneLook(Engine& /*engine*/) {}

  std::shared_ptr<const SkyMaterial> sky = std::make_shared<const SkyMaterial>();
  float fog_start = 140.0f;  // world units from the eye
  float fog_end = 420.0f;
};

}  // namespace wy
