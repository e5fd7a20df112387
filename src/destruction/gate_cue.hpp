#pragma once

#include "platform/core/component.hpp"

namespace wy {

// On a tower, after its Explosion2: the player's hammer meeting the tower while it still stands
// (its gate closed, or a warning hit) clangs. The tower's own rules are only read, never changed.
class GateCue : public Component {
 public:
  void on_collision_enter(const Collision& collision) override;
};

}  // namespace wy
