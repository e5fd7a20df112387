#pragma once

namespace wy {

// Puts every process-wide value of the engine layer back to its start-of-process state: the
// joystick values, the screen size, the installed device and the mesh exploder's cache. The
// game's own values are reset on top of these (scenes::reset_process_state). Keep this list
// complete; tests and every session rely on it.
void reset_platform_process_state();

}  // namespace wy
