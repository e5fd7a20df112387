#pragma once

#include "scenes/models/arena_models.hpp"

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

namespace wy::scenes {

// The arena's breakable buildings on the lots of its city blocks (houses small, shops medium,
// towers large), and the match screen's four warning images on the canvas, which every shop
// and tower shares, in the season's look. Comes after the match controller in start order.
void add_demo_buildings(Engine& engine, SceneObject& canvas, models::Season season);

}  // namespace wy::scenes
