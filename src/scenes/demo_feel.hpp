#pragma once

#include <span>
#include <vector>

#include "platform/core/scene_object.hpp"

namespace wy::scenes {

// The arena's sounds: the player's engine hum (a child of the first truck), a swing for every
// truck's strike (the player's trucks share one, "swingsound", also on the first truck), the hits,
// breaks, tower blasts and wrecks that ImpactFeedback plays where they happen, and the respawn
// countdown's ticks, all heard from the main camera; the main camera's shake on breaks and
// wrecks; dust where a building stood; the towers' cue ("gatecue" under the clock, and a flash) while their gate is
// closed. After every other object of the arena. Returns the sounds that ride on the player's
// truck.
std::vector<Ref<SceneObject>> add_demo_feel(Engine& engine, std::span<SceneObject* const> player_trucks);

}  // namespace wy::scenes
