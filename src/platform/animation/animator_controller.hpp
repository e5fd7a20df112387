#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.hpp"

namespace wy {

// A move to another state while a float parameter is above (or below) a threshold, tested
// in every animation step of the state it leaves.
struct ParameterTransition {
  std::string to;
  std::string parameter;
  float threshold = 0.0f;
  bool above = true;  // true: parameter > threshold; false: parameter < threshold
};

struct AnimationState {
  std::string name{};
  std::shared_ptr<const AnimationClip> clip{};  // none: a still state that holds the current pose
  float speed = 1.0f;
  std::string speed_parameter{};  // when set, the speed is also multiplied by this parameter
  std::string next{};             // entered when a clip that does not loop reaches its end
  std::vector<ParameterTransition> transitions{};
};

// The states and parameters of one state machine: shared data, built by a scene and used by
// any number of animators. Animators point into states, so it is complete before they use it.
struct AnimatorController {
  std::vector<AnimationState> states;                     // the first is the state an animator starts in
  std::vector<std::pair<std::string, float>> parameters;  // names and start values

  const AnimationState* find(std::string_view name) const;
};

}  // namespace wy
