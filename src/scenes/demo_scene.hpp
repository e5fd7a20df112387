#pragma once

namespace wy {
class Engine;
}

namespace wy::scenes {

// The arena of a match.
void build_demo(Engine& engine);

}  // namespace wy::scenes
