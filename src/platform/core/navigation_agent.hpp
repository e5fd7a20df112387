#pragma once

#include "platform/core/component.hpp"

namespace wy {

// A navigation-mesh agent as the game's scripts know it: looked up on an object and kept,
// never asked to steer. The arenas have no navigation mesh; objects that carry an agent are
// moved by their own scripts, and their bodies keep them inside the walls.
class NavigationAgent : public Component {};

}  // namespace wy
