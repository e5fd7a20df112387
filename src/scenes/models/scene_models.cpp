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
  renderer.material = std::make_shared<Material>();
  renderer.material->name = material;
  renderer.material->colour = colour;
  return renderer;
}

}  // namespace

void add_truck_model(Engine& engine, SceneObject& truck, int kind, const glm::vec4& paint, float origin_height) {
  // The meshes put the wheels kRideHeight below the origin; a truck riding lower lifts them.
  const glm::vec3 lift(0.0f, kRideHeight - origin_height, 0.0f);
  SceneObject& body = engine.create("Body", &truck);
  body.set_local_position(lift);
  add_renderer(body, truck_mesh(kind), "truck paint", paint).casts_shadow = true;
  SceneObject& hammer = engine.create("HammerArm", &truck);
  hammer.set_local_position(hammer_mount(kind) + lift);
  add_renderer(hammer, hammer_mesh(), "hammer");
}

void add_arena_models(Engine& engine) {
  add_renderer(engine.create("Ground"), arena_ground_mesh(), "ground");
  add_renderer(engine.create("Walls"), arena_walls_mesh(), "walls");
}

}  // namespace wy::models
