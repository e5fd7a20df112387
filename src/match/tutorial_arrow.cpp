/*
 * Turns the arrow each frame toward whatever current_target() picks from the flags first and the
 * stored slide values second.
 */
#include "match/tutorial_arrow.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy {

SceneObject* Level1st_Arrow::current_target() const {
  const bool flags[9] = {Checkpoint1Status, Checkpoint2Status, Checkpoint3Status, Checkpoint4Status, Checkpoint5Status,
                         Checkpoint6Status, Checkpoint7Status, Checkpoint8Status, Checkpoint9Status};
  const Ref<SceneObject>* cycle[3] = {&target1, &target2, &target3};
  // The lowest set flag wins, and the targets repeat every three: Checkpoint5Status is index 4,
  // and 4 % 3 = 1 gives target2.
  for (int i = 0; i < 9; ++i)
    if (flags[i]) return &**cycle[i % 3];

  const StoredSettings& settings = engine().settings();
  // Summed as long long, so three large stored values cannot overflow an int.
  const long long slides = static_cast<long long>(settings.get_int(names::keys::Slide1)) +
                           settings.get_int(names::keys::Slide2) + settings.get_int(names::keys::Slide3);
  if (slides == 9) return &*target4;
  if (Checkpoint10Status) return &*target5;
  return nullptr;
}

void Level1st_Arrow::update() {
  const SceneObject* target = current_target();
  if (target == nullptr) return;
  const glm::vec3 at = target->position();
  object().look_at(glm::vec3(at.x, object().position().y, at.z));
}

}  // namespace wy
