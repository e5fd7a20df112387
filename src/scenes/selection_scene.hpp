#pragma once

namespace wy {
class Engine;
}

namespace wy::scenes {

// The truck selection "Selection": the four trucks on a turning podium with the selector, the
// holder of the choice, the unlock shop and the purchase panel. Its play buttons lead on to the
// weapon selection.
void build_selection(Engine& engine);

}  // namespace wy::scenes
