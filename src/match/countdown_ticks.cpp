/*
 * Compares each image's state with the one kept from the last frame, so an image that stays shown
 * ticks once.
 */
#include "match/countdown_ticks.hpp"

namespace wy {

void CountdownTicks::late_update() {
  const Ref<SceneObject>* images[3] = {&time1, &time2, &time3};
  for (int i = 0; i < 3; ++i) {
    const bool shown = (*images[i])->active_in_hierarchy();
    if (shown && !shown_[i]) ticksound->play();
    shown_[i] = shown;
  }
}

}  // namespace wy
