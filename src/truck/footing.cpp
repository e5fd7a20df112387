/*
 * Shifts the truck's model and solid body so that their base meets the ground.
 */
#include "truck/footing.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

float TruckFooting::lift() const {
  const SceneObject& truck = object();
  const float scale = truck.lossy_scale().y;
  // At height 0.04 and scale 2 this gives -0.02; a zero scale gives 0 instead of a division by
  // zero.
  return scale != 0.0f ? (kGroundHeight - truck.position().y) / scale : 0.0f;
}

void TruckFooting::settle() {
  const glm::vec3 down(0.0f, lift(), 0.0f);
  if (model) model->set_local_position(down);
  body->center = body_centre + down;
}

}  // namespace wy
