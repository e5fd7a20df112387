#pragma once

#include <glm/vec4.hpp>

#include "scenes/models/truck_models.hpp"

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

// Attaches the procedural models to a scene's objects: what the renderer draws, nothing that
// plays. Each truck's look lives on visual children, so a squash-and-stretch can play on them
// while the truck object itself keeps its exact scale.
namespace wy::models {

// A "Body" child with the truck's mesh in its own paint material (casting a blob shadow) and a
// "HammerArm" child at the hammer's pivot.
// origin_height: how high above the ground the truck object's origin rides.
void add_truck_model(Engine& engine, SceneObject& truck, int kind, const glm::vec4& paint,
                     float origin_height = kRideHeight);
// The ground and the walls. The buildings are the arena's breakable ones (scenes/demo_buildings).
void add_arena_models(Engine& engine);

}  // namespace wy::models
