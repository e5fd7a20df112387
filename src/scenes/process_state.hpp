#pragma once

namespace wy::scenes {

// Puts every process-wide value of the game back to its start-of-process state: the shared
// instances, the match-over flag and the run-wide scene options. Keep this list complete;
// tests and scenario runs rely on it.
void reset_process_state();

}  // namespace wy::scenes
