#pragma once

namespace wy::scenes {

// Puts every process-wide value back to its start-of-process state: the engine layer's
// (reset_platform_process_state), then the game's shared instances, the match-over flag, the
// large buildings' count and the run-wide scene options. Keep this list complete; every
// session starts with it and every test runs between two calls of it.
void reset_process_state();

}  // namespace wy::scenes
