#include "scenes/showroom.hpp"

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/scene_models.hpp"
#include "scenes/models/shapes.hpp"

namespace wy::scenes {
namespace {

namespace palette = models::palette;

// The camera looks down at the podium from in front; a narrow field keeps the truck free of
// the wide-angle stretch. The aim sits below the truck's middle, so the truck stands a little
// above the screen's centre: the tallest truck with the tallest weapon clear of the title, the
// podium's rim clear of the item's name and the rows of buttons under it.
constexpr glm::vec3 kCameraPlace{0.0f, 5.6f, -23.5f};
constexpr glm::vec3 kCameraAim{0.0f, 0.6f, 0.0f};
constexpr float kFieldOfView = 34.0f;

constexpr float kPodiumRadius = 3.4f;
constexpr float kPodiumHeight = 0.5f;
constexpr glm::vec4 kPodiumColour{0.30f, 0.32f, 0.40f, 1.0f};
constexpr glm::vec4 kRimColour{0.98f, 0.80f, 0.10f, 1.0f};
constexpr int kStandSegments = 32;

// A deep blue stage behind the podium, so the screen's light text reads over it.
std::shared_ptr<const SkyMaterial> showroom_sky() {
  static const auto sky =
      std::make_shared<const SkyMaterial>(SkyMaterial{"showroom", {0.07f, 0.10f, 0.25f}, {0.17f, 0.25f, 0.48f}});
  return sky;
}

std::shared_ptr<const Mesh> podium_mesh() {
  static const auto mesh = round_stand_mesh(kPodiumRadius, kPodiumHeight, 0.1f, kPodiumColour);
  return mesh;
}

void add_renderer(SceneObject& object, std::shared_ptr<const Mesh> mesh) {
  auto& renderer = object.add<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material = std::make_shared<Material>();
}

}  // namespace

std::shared_ptr<const Mesh> round_stand_mesh(float radius, float height, float rim, const glm::vec4& colour) {
  auto mesh = std::make_shared<Mesh>();
  models::add_cylinder_x(*mesh, radius, height, glm::vec3(0.0f), colour, kStandSegments);
  models::add_cylinder_x(*mesh, radius + rim, height * 0.35f, glm::vec3(0.0f), kRimColour, kStandSegments);
  return mesh;
}

void Turntable::update() { object().rotate({0.0f, degrees_per_second * engine().time().delta_time, 0.0f}); }

void ShownItemName::start() {
  if (!selections.empty()) lit_ = selections.front()->colour;
}

void ShownItemName::update() {
  for (std::size_t n = 0; n < items.size(); ++n) {
    const auto& [item, name] = items[n];
    if (!item->active_in_hierarchy()) continue;
    if (label->text != name) label->text = name;
    for (std::size_t b = 0; b < selections.size(); ++b) selections[b]->colour = b == n ? lit_ : kUnlit;
    return;
  }
}

SceneObject& add_showroom(Engine& engine) {
  SceneLook& look = engine.system<SceneLook>();
  look.sky = showroom_sky();

  SceneObject& podium = engine.create("Podium");
  add_renderer(podium, podium_mesh());
  podium.set_position({0.0f, -kPodiumHeight * 0.5f, 0.0f});  // its top face at the ground
  podium.set_rotation(euler_degrees({0.0f, 0.0f, 90.0f}));   // the cylinders' axis up

  SceneObject& turntable = engine.create("Turntable");
  turntable.add<Turntable>();
  turntable.set_rotation(euler_degrees({0.0f, 200.0f, 0.0f}));  // first seen from its front quarter

  SceneObject& camera = engine.create("Main Camera");
  auto& eye = camera.add<Camera>();
  eye.field_of_view = kFieldOfView;
  camera.set_position(kCameraPlace);
  camera.look_at(kCameraAim);
  return turntable;
}

DisplayTruck add_display_truck(Engine& engine, SceneObject& turntable, const std::string& name, int kind,
                               const glm::vec4& paint) {
  SceneObject& item = engine.create(name, &turntable);
  SceneObject& model = models::add_truck_model(engine, item, kind, paint);
  SceneObject* arm = nullptr;
  for (SceneObject* part : model.children()) {
    if (part->name() == "HammerArm") arm = part;
    part->set_name(name + " " + part->name());
  }
  return {item, *arm};
}

}  // namespace wy::scenes
