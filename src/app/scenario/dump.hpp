#pragma once

#include <nlohmann/json.hpp>

namespace wy {
class Engine;
}

namespace wy::app {

// The state a script's dump prints: scene, frame, time, settings, active objects, the match
// tally and the last 50 lines of the log and of the record of platform effects.
nlohmann::json dump_state(Engine& engine);

}  // namespace wy::app
