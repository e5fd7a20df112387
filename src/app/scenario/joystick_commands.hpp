#pragma once

#include <vector>

#include "app/scenario/commands.hpp"

namespace wy::app {

// stick X Y, release: the on-screen joystick of the active scene, as a finger would move it;
// autopilot on|off: the built-in driver that steers through the same values.
std::vector<ScenarioCommand> joystick_commands();

}  // namespace wy::app
