#pragma once

#include <span>

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

namespace wy::scenes {

// The match screen's growth banner and the five score pop-ups, children of canvas named after
// Player's fields and inactive until Player shows them, and the growth sound ("soudsize", a
// child of the first truck), all shared by the Players of the trucks. Returns the sound's object.
SceneObject& add_growth_and_popups(Engine& engine, SceneObject& canvas, std::span<SceneObject* const> trucks);

}  // namespace wy::scenes
