/*
 * Tells buildings apart by the component they carry, testing three types in turn and stopping at
 * the first one found.
 */
#include "destruction/building_kind.hpp"

#include "destruction/buildings.hpp"

namespace wy {

BuildingKind building_kind(const SceneObject& object) {
  if (object.get<Explosion>() != nullptr) return BuildingKind::Small;
  if (object.get<Explosion1>() != nullptr) return BuildingKind::Medium;
  if (object.get<Explosion2>() != nullptr) return BuildingKind::Large;
  return BuildingKind::Other;
}

}  // namespace wy
