#pragma once

#include <optional>
#include <ostream>

#include "app/options.hpp"

namespace wy::app {

// Plays the game in an SDL window: events to input, one engine frame on the measured frame
// time, render, present, then a wait so frames never come faster than the target frame rate
// (vsync alone may be off or faster). Losing the window's focus pauses the game and the
// mixer's own pause, never the global audio pause; regaining it resumes. F11 toggles full
// screen. Returns no status, after a message, when no display can be opened, so the caller can
// play headless instead; else the process exit status.
std::optional<int> run_windowed(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace wy::app
