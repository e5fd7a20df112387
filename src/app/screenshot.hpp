#pragma once

#include <ostream>

#include "app/options.hpp"

namespace wy::app {

// Opens a hidden window on SDL's offscreen video driver (no X server needed), plays --frames
// frames of the scene on the virtual clock (with --autopilot, START pressed and the built-in
// driver at the wheel and "ok" pressed once the match is over, so the picture can show any
// moment of a match and its results), renders the last one
// and writes it as a PNG to --screenshot. The stored settings live in a fresh folder unless --data-dir names one.
// Returns the process exit status: 0 written, 1 no renderer or no file, 2 unknown scene.
int run_screenshot(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace wy::app
