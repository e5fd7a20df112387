#pragma once

#include <vector>

#include "app/scenario/commands.hpp"

namespace wy::app {

// What the headless platform services answer from now on: ads interstitial|rewarded on|off,
// leaderboard next ok|fail.
std::vector<ScenarioCommand> service_commands();

}  // namespace wy::app
