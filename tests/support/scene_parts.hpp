#pragma once

#include <initializer_list>
#include <memory>

#include "match/stored_keys.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/core/engine.hpp"

namespace wy::test {

// A state machine of the named states alone, without transitions: a state changes only when
// a script asks for one. The first is the state an animator starts in.
inline std::shared_ptr<const AnimatorController> still_states(std::initializer_list<const char*> states) {
  AnimatorController c;
  for (const char* state : states) c.states.push_back({.name = state});
  return std::make_shared<const AnimatorController>(std::move(c));
}

// A hammer arm's machine: resting, and the two swings the attack scripts play.
inline std::shared_ptr<const AnimatorController> arm_states() {
  return still_states({"Rest", names::animations::SwordAndShieldSlash0, names::animations::Attack});
}

// An object the scene starts inactive, as it does the match screen's banner, pop-ups and images.
inline SceneObject& hidden(Engine& e, const char* name) {
  SceneObject& o = e.create(name);
  o.set_active(false);
  return o;
}

}  // namespace wy::test
