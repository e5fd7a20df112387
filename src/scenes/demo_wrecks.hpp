#pragma once

namespace wy {
class Engine;
}  // namespace wy

namespace wy::scenes {

// The arena's truck wrecks and rival hammers: the player's truck "Truck1" breaks up with
// Playerexplosion and each rival with Enemyxplosion, and each rival's hammer ("Hammer 1" …
// "Hammer 4", made by the truck rigs) removes buildings for its own rival. After the rigs.
void add_demo_wrecks(Engine& engine);

}  // namespace wy::scenes
