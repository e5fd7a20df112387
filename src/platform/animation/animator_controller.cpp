/*
 * Finds states by linear search: the first match wins, and an unknown name gives null.
 */
#include "platform/animation/animator_controller.hpp"

namespace wy {

const AnimationState* AnimatorController::find(std::string_view name) const {
  for (const AnimationState& state : states)
    if (state.name == name) return &state;
  return nullptr;
}

}  // namespace wy
