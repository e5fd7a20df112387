/*
 * Three independent components react to the truck: one follows it, one swaps the material of
 * buildings inside a trigger, and one plays an animation when the truck's scale changes. The
 * building swap keeps its state in a list that both trigger events search through the same helper,
 * which first drops destroyed buildings.
 */
#include "truck/view.hpp"

#include <algorithm>

#include "match/stored_keys.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

void Movement::start() { offset = object().position() - player->position(); }

void Movement::late_update() { object().set_position(player->position() + offset); }

std::vector<BuildingTransparent::SavedMaterial>::iterator BuildingTransparent::find(const SceneObject& building) {
  // A building destroyed inside the trigger never leaves it: forget it first.
  std::erase_if(originalmat, [](const SavedMaterial& saved) { return !saved.building || saved.building->destroyed(); });
  return std::find_if(originalmat.begin(), originalmat.end(),
                      [&](const SavedMaterial& saved) { return saved.building.get() == &building; });
}

void BuildingTransparent::on_trigger_enter(Collider& other) {
  SceneObject& building = other.object();
  if (building.tag() != names::tags::hurdles) return;
  if (auto saved = find(building); saved != originalmat.end()) {
    ++saved->colliders_inside;
    return;
  }
  MeshRenderer* renderer = building.get<MeshRenderer>();
  if (renderer == nullptr) return;
  // The renderer's own material must be saved before the next line replaces it; the 1 counts the
  // collider that has just entered.
  originalmat.push_back({building, renderer->material, 1});
  renderer->material = newmat;
}

void BuildingTransparent::on_trigger_exit(Collider& other) {
  SceneObject& building = other.object();
  if (building.tag() != names::tags::hurdles) return;
  engine().log_line("ExitCollider");
  const auto saved = find(building);
  // With two colliders inside, the first exit lowers the count to 1 and keeps newmat; the second
  // reaches 0 and goes on to restore.
  if (saved == originalmat.end() || --saved->colliders_inside > 0) return;
  if (MeshRenderer* renderer = building.get<MeshRenderer>()) renderer->material = saved->material;
  originalmat.erase(saved);
}

// Taking the starting scale here keeps the first update from playing the state for a truck that
// has not grown.
void GrowthSquash::start() { truck_scale_ = object().parent()->lossy_scale(); }

void GrowthSquash::update() {
  const glm::vec3 scale = object().parent()->lossy_scale();
  if (scale == truck_scale_) return;
  truck_scale_ = scale;
  animator->play(kState);
}

}  // namespace wy
