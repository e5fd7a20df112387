#pragma once

#include <span>

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

namespace wy::scenes {

// The arena's truck wrecks and rival hammers: each of the player's trucks breaks up with
// Playerexplosion and each rival with Enemyxplosion, and each rival's hammer ("Hammer 1" …
// "Hammer 4", made by the truck rigs) removes buildings for its own rival. After the rigs.
void add_demo_wrecks(Engine& engine, std::span<SceneObject* const> player_trucks);

}  // namespace wy::scenes
