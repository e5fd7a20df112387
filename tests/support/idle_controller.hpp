#pragma once

#include "match/match_controller.hpp"
#include "platform/core/engine.hpp"

namespace wy::test {

// A registered match controller that runs no steps of its own: the player truck's growth
// checks read its score, which a test sets by hand.
inline scoremanager& register_idle_controller(Engine& engine) {
  auto& controller = engine.create("scoremanager").add<scoremanager>();
  controller.set_enabled(false);
  scoremanager::_instance = controller;
  return controller;
}

}  // namespace wy::test
