#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

namespace wy {
class Engine;
}

namespace wy::app {

// The active scene's match tally (all zeros when nothing has been counted) as the end of a
// headless run prints it and as the scenario dump shows it under "tally".
void write_tally(Engine& engine, std::ostream& out);
nlohmann::json tally_json(Engine& engine);

}  // namespace wy::app
