/*
 * Hangs the models on the scene: each visible piece becomes an engine-created object with a
 * MeshRenderer, set up by add_renderer. A truck gets a root with a body and an empty arm below it,
 * while weapons go on whatever parent the caller passes.
 */
#include "scenes/models/scene_models.hpp"

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/models/truck_models.hpp"

namespace wy::models {
namespace {

MeshRenderer& add_renderer(SceneObject& object, std::shared_ptr<const Mesh> mesh, const char* material,
                           const glm::vec4& colour = glm::vec4(1.0f)) {
  auto& renderer = object.add<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  // A new material for each renderer, so changing one object's colour leaves the others alone even
  // where they share a mesh.
  renderer.material = std::make_shared<Material>();
  renderer.material->name = material;
  renderer.material->colour = colour;
  return renderer;
}

}  // namespace

SceneObject& add_truck_model(Engine& engine, SceneObject& truck, int kind, const glm::vec4& paint) {
  SceneObject& model = engine.create(truck_model_name(truck), &truck);
  SceneObject& body = engine.create("Body", &model);
  add_renderer(body, truck_mesh(kind), "truck paint", paint).casts_shadow = true;
  // The same kind picks the mesh and the mount, so the pivot fits the body.
  engine.create("HammerArm", &model).set_local_position(hammer_mount(kind));
  return model;
}

SceneObject& add_weapon_model(Engine& engine, SceneObject& parent, int kind, const std::string& name) {
  SceneObject& weapon = engine.create(name, &parent);
  add_renderer(weapon, weapon_mesh(kind), "weapon");
  return weapon;
}

std::string truck_model_name(const SceneObject& truck) { return truck.name() + " Model"; }

void add_arena_models(Engine& engine, Season season) {
  add_renderer(engine.create("Ground"), arena_ground_mesh(season), "ground");
  add_renderer(engine.create("Walls"), arena_walls_mesh(season), "walls");
}

}  // namespace wy::models
