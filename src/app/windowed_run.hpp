#pragma once

#include <optional>
#include <ostream>

#include "app/options.hpp"

namespace wy::app {

// Plays the game in an SDL window: events to input, one engine frame on the measured frame
// time, render, present, then a wait so frames never come faster than the target frame rate
// (vsync alone may be off or faster). Escape, the phone's back button and a controller's B go
// back (close the panel on top, take the screen's way back, or in a match open its pause
// menu); a controller's start button and losing the window's focus open the pause menu
// (PauseInputs). The mixer's own pause holds while the match is paused or the window is away,
// never the global audio pause. F11 toggles full screen. Returns no status, after a message,
// when no display, window, OpenGL ES 3.0 context or renderer can be made, so the caller can play
// headless instead; else the process exit status. A missing sound device is a warning in the
// log; the game plays silent.
std::optional<int> run_windowed(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace wy::app
