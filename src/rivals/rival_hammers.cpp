/*
 * Credits a rival for each tagged object its hammer meets, and destroys those objects in
 * late_update() or on deactivation.
 */
#include "rivals/rival_hammers.hpp"

#include "destruction/building_kind.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

void RivalHammer::on_trigger_enter(Collider& other) {
  // The collider's own object, never its parent: a tagged part goes, the rest stays.
  SceneObject& target = other.object();
  if (target.tag() != names::tags::hurdles) return;
  // A building with three colliders entering before the removal earns 20 points, not 60.
  for (const Ref<SceneObject>& taken : taken_)
    if (taken.get() == &target) return;
  taken_.emplace_back(target);
  scoremanager& manager = *scoremanager::_instance;
  (manager.*variant_.credit)(kPoints);
  MatchTally::of(engine()).building_broken(target, building_kind(target), variant_.rival);
}

void RivalHammer::remove_taken() {
  // Something else, such as another rival's hammer, may have destroyed the object already.
  for (const Ref<SceneObject>& taken : taken_)
    if (SceneObject* target = taken.get(); target != nullptr && !target->destroyed()) engine().destroy(*target);
  taken_.clear();
}

}  // namespace wy
