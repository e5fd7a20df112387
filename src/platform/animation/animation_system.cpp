#include "platform/animation/animation_system.hpp"

#include <algorithm>

#include "platform/animation/animator.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

void AnimationSystem::add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::animate(float delta_time) {
  // By index and up to the count at the start: an event may attach new animators. Those of
  // removed objects are dropped after the pass that met them, not looked for in another.
  const std::size_t count = animators_.size();
  bool any_gone = false;
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].get();
    if (animator == nullptr)
      any_gone = true;
    else if (animator->live())
      animator->advance(delta_time);
  }
  if (any_gone) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace wy
