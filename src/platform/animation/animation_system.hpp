#pragma once

#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"

namespace wy {

class Animator;
class Engine;

// Steps every animator of the scene once a frame, in the order they were made. Animators join
// when they are attached; removed objects drop out by themselves.
class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Engine&) {}

  void add(Animator& animator);
  void animate(float delta_time) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace wy
