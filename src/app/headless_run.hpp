#pragma once

#include <ostream>

#include "app/options.hpp"

namespace wy {
class Engine;
}  // namespace wy

namespace wy::app {

// A demo match: the start button pressed, as a player would, and the built-in driver at the wheel.
void start_autopilot(Engine& engine);

// After flushing the settings: the summary's line about saves that did not reach the disk,
// nothing when they all did.
void write_save_problem(Engine& engine, std::ostream& out);

// Plays a scene headless on the virtual clock, as fast as the machine goes, for --run-seconds
// of game time (one match and a little more without it), then prints a short summary.
// Ctrl-C ends the run early, with its summary. Returns the process exit status.
int run_headless(const Options& options, std::ostream& out);

}  // namespace wy::app
