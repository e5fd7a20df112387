#include "scenes/demo_buildings.hpp"

#include <array>
#include <map>
#include <memory>
#include <string>

#include "destruction/buildings.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/contact_layers.hpp"
#include "scenes/demo_hud.hpp"
#include "scenes/models/building_models.hpp"
#include "scenes/models/palette.hpp"

namespace wy::scenes {
namespace {

using models::BuildingKind;

// Per kind: the object name (numbered in the scene) and the break-up's tuning. A piece is
// cubeSize across; the grid reaches 3 × cubeSize below the building's middle, where its centre
// is lifted to, so each size keeps the lowest pieces above the ground, and the grid about as
// wide as the building.
struct KindTuning {
  const char* name;
  float cube_size;
  float explosion_force;
  float explosion_radius;
};
constexpr KindTuning kSmall{"House", 1.0f, 600.0f, 4.0f};
constexpr KindTuning kMedium{"Shop", 1.4f, 900.0f, 5.5f};
constexpr KindTuning kLarge{"Tower", 2.4f, 2000.0f, 10.0f};

const KindTuning& tuning(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::HouseRed:
    case BuildingKind::HouseBlue:
      return kSmall;
    case BuildingKind::Shop:
      return kMedium;
    case BuildingKind::Tower:
      break;
  }
  return kLarge;
}

// The match screen's warnings: a call to keep hitting across the top, marks either side.
struct WarningLabel {
  const char* text;
  const hud::Place& place;
};
constexpr std::array<WarningLabel, 4> kWarnings = {{
    {"KEEP HITTING!", hud::kNotice},
    {"!", hud::kLeftMark},
    {"!", hud::kRightMark},
    {"4 HITS BREAK A TOWER", hud::kHint},
}};

std::array<SceneObject*, 4> add_warning_images(Engine& engine, SceneObject& canvas) {
  std::array<SceneObject*, 4> images{};
  for (std::size_t i = 0; i < kWarnings.size(); ++i) {
    SceneObject& image = engine.create("warningimage" + std::to_string(i + 1), &canvas);
    auto& text = image.add<Text>();
    text.text = kWarnings[i].text;
    hud::place(text, kWarnings[i].place);
    text.colour = models::palette::kWarningYellow;
    image.set_active(false);
    images[i] = &image;
  }
  return images;
}

PieceBreakup& add_kind(SceneObject& building, BuildingKind kind, const std::array<SceneObject*, 4>& warnings) {
  if (models::is_small(kind)) return building.add<Explosion>();
  WarnedBuilding& warned = kind == BuildingKind::Shop ? static_cast<WarnedBuilding&>(building.add<Explosion1>())
                                                      : building.add<Explosion2>();
  warned.warningimage1 = *warnings[0];
  warned.warningimage2 = *warnings[1];
  warned.warningimage3 = *warnings[2];
  warned.warningimage4 = *warnings[3];
  return warned;
}

}  // namespace

void add_demo_buildings(Engine& engine, SceneObject& canvas, models::Season season) {
  const std::array<SceneObject*, 4> warnings = add_warning_images(engine, canvas);
  std::map<std::string, int> numbers;
  for (const models::BuildingLot& lot : models::building_lots()) {
    const KindTuning& t = tuning(lot.kind);
    SceneObject& building = engine.create(t.name + (" " + std::to_string(++numbers[t.name])));
    building.set_tag(names::tags::hurdles);

    // The origin stands on the ground, so a rival facing the building stays level.
    const std::shared_ptr<const Mesh> mesh = models::building_mesh(lot.kind, season);
    building.set_position(lot.position);
    auto& renderer = building.add<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = std::make_shared<Material>(Material{"building"});

    // Solid for hammers and debris; trucks drive into buildings and smash them.
    auto& body = building.add<BoxCollider>();
    body.size = mesh->bounds_max() - mesh->bounds_min();
    body.center = (mesh->bounds_max() + mesh->bounds_min()) * 0.5f;
    body.blocks_trucks = false;
    body.layer = contact_layers::kBuildings;

    PieceBreakup& breakup = add_kind(building, lot.kind, warnings);
    breakup.cubeSize = t.cube_size;
    breakup.explosionForce = t.explosion_force;
    breakup.explosionRadius = t.explosion_radius;
    breakup.centre_lift = (mesh->bounds_min().y + mesh->bounds_max().y) * 0.5f;
  }
}

}  // namespace wy::scenes
