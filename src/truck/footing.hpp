#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace wy {

class BoxCollider;

// Keeps a truck standing on the ground at every scale. The truck object grows about its origin,
// which rides above the ground (the rivals at their spawn height, the player's truck at its
// pinned height), so after every step that may grow or move it the truck's model and its solid
// body are lowered by that height in the truck's own units: the truck grows about its base.
class TruckFooting : public Component {
 public:
  static constexpr float kGroundHeight = 0.0f;

  Ref<SceneObject> model;       // the model's root (looks and hammer) built on its base; may be unset
  Ref<BoxCollider> body;        // the truck's solid body
  glm::vec3 body_centre{0.0f};  // the body's centre over the base, in the truck's own units

  void start() override { settle(); }
  void late_update() override { settle(); }

  // The base's height below the origin, in the truck's own units.
  float lift() const;

 private:
  void settle();
};

}  // namespace wy
