/*
 * Builds the floating arrow that guides a player through a first match, and decides when it goes
 * away. The setup function ranks the tagged buildings of one kind by distance from the truck, puts
 * five checkpoint objects at their positions and hands these to the arrow. The guide component on
 * the same object then hides the arrow at its start if a score is already stored, or during play
 * once the match score rises above zero.
 */
#include "scenes/demo_tutorial.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "destruction/building_kind.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "match/tutorial_arrow.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "scenes/models/guide_arrow_model.hpp"
#include "truck/view.hpp"

namespace wy::scenes {
namespace {

constexpr float kHover = 5.0f;       // above the truck's start, clear of its cab and hammer
constexpr float kArrowScale = 1.6f;  // big enough to read from the camera's height

// The buildings of a kind by their distance from a point, nearest first.
std::vector<const SceneObject*> buildings_near(const Engine& engine, const glm::vec3& from, BuildingKind kind) {
  std::vector<const SceneObject*> houses;
  for (const SceneObject* building : engine.find_all_with_tag(names::tags::hurdles))
    if (building_kind(*building) == kind) houses.push_back(building);
  std::sort(houses.begin(), houses.end(), [&](const SceneObject* a, const SceneObject* b) {
    return glm::distance(a->position(), from) < glm::distance(b->position(), from);
  });
  return houses;
}

}  // namespace

// Both stored scores must be zero; a nonzero value in either one rules the guide out.
bool FirstMatchGuide::fresh_installation(const StoredSettings& settings) {
  return settings.get_int(names::keys::Totallscore) == 0 && settings.get_int(names::keys::Highscore) == 0;
}

void FirstMatchGuide::start() {
  if (!fresh_installation(engine().settings())) object().set_active(false);
}

// Without a controller instance there is no score to read, so the arrow stays up.
void FirstMatchGuide::update() {
  if (scoremanager::_instance && scoremanager::_instance->score > 0) object().set_active(false);
}

SceneObject& add_tutorial_arrow(Engine& engine, SceneObject& truck, BuildingKind first_points) {
  // Buildings are looked up only here, so they must be created and tagged before this call.
  const std::vector<const SceneObject*> houses = buildings_near(engine, truck.position(), first_points);
  SceneObject& arrow = engine.create("Level1st_Arrow");
  arrow.set_position(truck.position() + glm::vec3(0.0f, kHover, 0.0f));
  arrow.set_local_scale(glm::vec3(kArrowScale));
  auto& renderer = arrow.add<MeshRenderer>();
  renderer.mesh = models::guide_arrow_mesh();
  renderer.material = std::make_shared<Material>(Material{"guide arrow", glm::vec4(1.0f), false});
  auto& guide = arrow.add<Level1st_Arrow>();
  // target5 is the nearest house, the others the next ones out (the nearest again if few stand).
  Ref<SceneObject>* targets[5] = {&guide.target5, &guide.target1, &guide.target2, &guide.target3, &guide.target4};
  for (int i = 0; i < 5; ++i) {
    SceneObject& checkpoint = engine.create("target" + std::to_string(i == 0 ? 5 : i));
    // With three houses, i from 0 to 4 picks indices 0, 1, 2, 2, 2: the farthest fills the spare
    // targets. With none, each checkpoint lands on the truck's own position.
    const std::size_t house = houses.empty() ? 0 : std::min<std::size_t>(i, houses.size() - 1);
    checkpoint.set_position(houses.empty() ? truck.position() : houses[house]->position());
    *targets[i] = checkpoint;
  }
  arrow.add<Movement>().player = truck;
  arrow.add<FirstMatchGuide>();
  return arrow;
}

}  // namespace wy::scenes
