#pragma once

namespace wy {
class Engine;
}

namespace wy::scenes {

// The weapon selection "Weaponselection": the carried truck on the turning podium wearing one of
// the three weapons, with the weapon selector, its holder and the three-item shop, and the
// colour picker, whose play buttons store the paint and load the snowy arena.
void build_weapon_selection(Engine& engine);

}  // namespace wy::scenes
