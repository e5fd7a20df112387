#pragma once

#include <vector>

#include "app/scenario/commands.hpp"

namespace wy::app {

// What the headless store answers next: store init ok|fail REASON, store next ok|fail REASON.
std::vector<ScenarioCommand> store_commands();

}  // namespace wy::app
