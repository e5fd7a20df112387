#pragma once

namespace wy {
class Engine;
}  // namespace wy

namespace wy::scenes {

// The arena's sounds: the player's engine hum, a swing for every truck's strike, the hits,
// breaks, tower blasts and wrecks that ImpactFeedback plays where they happen, and the respawn
// countdown's ticks, all heard from the main camera; the main camera's shake on breaks and
// wrecks; dust where a building stood; the towers' cue ("gatecue" under the clock, and a flash) while their gate is
// closed. After every other object of the arena.
void add_demo_feel(Engine& engine);

}  // namespace wy::scenes
