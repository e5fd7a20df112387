#pragma once

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

namespace wy::scenes {

// The match screen's growth banner and the five score pop-ups of the player's truck, children
// of canvas named after Player's fields and inactive until Player shows them, and the growth
// sound on the truck ("soudsize").
void add_growth_and_popups(Engine& engine, SceneObject& canvas, SceneObject& truck);

}  // namespace wy::scenes
