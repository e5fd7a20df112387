#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "scenes/models/arena_models.hpp"
#include "scenes/models/truck_models.hpp"

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

// Attaches the procedural models to a scene's objects: what the renderer draws, nothing that
// plays. Each truck's look lives on visual children, so a squash-and-stretch can play on them
// while the truck object itself keeps its exact scale.
namespace wy::models {

// The truck's model: a root child "<truck> Model" standing on the truck's base (TruckFooting
// keeps it on the ground), holding a "Body" with the truck's mesh in its own paint material
// (casting a blob shadow) and a "HammerArm" at the hammer's pivot, which holds no mesh of its own:
// the weapons on it are its children (add_weapon_model). Returns the root.
SceneObject& add_truck_model(Engine& engine, SceneObject& truck, int kind, const glm::vec4& paint);
// A weapon's look (truck_models' weapon_mesh) as a child of parent, at its origin.
SceneObject& add_weapon_model(Engine& engine, SceneObject& parent, int kind, const std::string& name);
// The name of the truck's model root.
std::string truck_model_name(const SceneObject& truck);
// The ground and the walls. The buildings are the arena's breakable ones (scenes/demo_buildings).
void add_arena_models(Engine& engine, Season season);

}  // namespace wy::models
