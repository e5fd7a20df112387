// The arena's breakable buildings as the scene sets them up, and a hit on one of them.
#include "scenes/demo_buildings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "demo_arena.hpp"
#include "destruction/buildings.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/process_state.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {
namespace {

class DemoBuildings : public DemoArena {
 protected:
  std::vector<SceneObject*> buildings() const { return engine.find_all_with_tag(names::tags::hurdles); }
  SceneObject& first_named(const std::string& prefix) {
    for (SceneObject* b : buildings())
      if (b->name().starts_with(prefix)) return *b;
    throw std::runtime_error("no building " + prefix);
  }
};

TEST_F(DemoBuildings, EveryKindStandsOnItsLotsWithAFittingBreakUp) {
  std::set<std::string> names;
  int kinds[3] = {};
  const std::string prefixes[3] = {"House ", "Shop ", "Tower "};
  for (SceneObject* b : buildings()) {
    SCOPED_TRACE(b->name());
    EXPECT_TRUE(names.insert(b->name()).second) << "names are unique";
    const int kind = b->get<Explosion>() ? 0 : b->get<Explosion1>() ? 1 : b->get<Explosion2>() ? 2 : -1;
    ASSERT_GE(kind, 0);
    ++kinds[kind];
    EXPECT_TRUE(b->name().starts_with(prefixes[kind]));
    const PieceBreakup& breakup = *b->get<PieceBreakup>();
    const auto& renderer = *b->get<MeshRenderer>();
    const glm::vec3 lo = renderer.mesh->bounds_min();
    const glm::vec3 hi = renderer.mesh->bounds_max();
    EXPECT_EQ(b->position().y, 0.0f) << "the origin is on the ground";
    EXPECT_NEAR(lo.y, 0.0f, 1e-4f) << "the model stands on it";
    // The break-up's centre is the building's middle: the grid's lowest pieces clear the
    // ground and its highest stay inside; the grid is no wider than the building.
    EXPECT_NEAR(breakup.centre_lift, (lo.y + hi.y) * 0.5f, 1e-4f);
    const float lowest_face =
        b->position().y + breakup.centre_lift - breakup.pivot_distance() - breakup.cubeSize * 0.5f;
    EXPECT_GT(lowest_face, 0.0f);
    EXPECT_LE(breakup.cubeSize * static_cast<float>(breakup.cubesInRow), std::min(hi.x - lo.x, hi.z - lo.z));
    const auto& collider = *b->get<BoxCollider>();
    EXPECT_FALSE(collider.is_trigger);
    EXPECT_FALSE(collider.blocks_trucks);
    EXPECT_EQ(b->get<RigidBody>(), nullptr);
  }
  for (int kind = 0; kind < 3; ++kind) EXPECT_GT(kinds[kind], 0) << prefixes[kind];
}

// Footprints on the ground plane: x and z from low to high.
struct Footprint {
  glm::vec2 low, high;
  bool overlaps(const Footprint& o) const {
    return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
  }
};

Footprint footprint(const SceneObject& b) {
  const BoxCollider& box = *b.get<BoxCollider>();
  const glm::vec3 centre = b.position() + box.center.get();
  return {{centre.x - box.size.get().x * 0.5f, centre.z - box.size.get().z * 0.5f},
          {centre.x + box.size.get().x * 0.5f, centre.z + box.size.get().z * 0.5f}};
}

// Several hundred buildings of each kind on their lots inside the walls: none on a street or
// on another, none where a truck starts, and no tower near the player's start, where a truck
// with no points could not break it.
TEST_F(DemoBuildings, TheCityFillsTheArenaAndLeavesItsStreetsClear) {
  const models::ArenaLayout& a = models::kArena;
  std::vector<Footprint> streets;  // along z, then along x
  for (float x = a.first_street_x; x < a.max_x; x += a.street_pitch)
    streets.push_back({{x - a.street_width * 0.5f, a.min_z}, {x + a.street_width * 0.5f, a.max_z}});
  for (float z = a.first_street_z; z < a.max_z; z += a.street_pitch)
    streets.push_back({{a.min_x, z - a.street_width * 0.5f}, {a.max_x, z + a.street_width * 0.5f}});

  std::vector<glm::vec3> spawns(std::begin(scoremanager::kRivalSpawn), std::end(scoremanager::kRivalSpawn));
  spawns.push_back(scoremanager::kPlayerSpawn);
  constexpr float kClearOfSpawns = 6.0f;
  constexpr float kNoTowerNearTheStart = 80.0f;

  std::vector<Footprint> placed;
  int kinds[3] = {};
  for (SceneObject* b : buildings()) {
    SCOPED_TRACE(b->name());
    ++kinds[b->get<Explosion>() ? 0 : b->get<Explosion1>() ? 1 : 2];
    const Footprint f = footprint(*b);
    EXPECT_TRUE(f.low.x > a.min_x && f.high.x < a.max_x && f.low.y > a.min_z && f.high.y < a.max_z) << "inside";
    for (const Footprint& street : streets) EXPECT_FALSE(f.overlaps(street)) << "off the streets";
    for (const Footprint& other : placed) EXPECT_FALSE(f.overlaps(other)) << "clear of the others";
    placed.push_back(f);
    for (const glm::vec3& spawn : spawns) {
      const glm::vec2 nearest = glm::clamp(glm::vec2(spawn.x, spawn.z), f.low, f.high);
      EXPECT_GT(glm::distance(nearest, glm::vec2(spawn.x, spawn.z)), kClearOfSpawns) << "clear of a spawn point";
    }
    if (b->get<Explosion2>() != nullptr) {
      EXPECT_GT(glm::distance(b->position(), scoremanager::kPlayerSpawn), kNoTowerNearTheStart);
    }
  }
  EXPECT_GE(kinds[0], 300) << "houses";
  EXPECT_GE(kinds[1], 200) << "shops";
  EXPECT_GE(kinds[2], 30) << "towers";
}

TEST_F(DemoBuildings, ShopsAndTowersShareTheMatchScreensFourWarnings) {
  SceneObject* canvas = engine.find("Canvas");
  ASSERT_NE(canvas, nullptr);
  std::vector<SceneObject*> warnings;
  for (int i = 1; i <= 4; ++i) {
    SceneObject* w = engine.find("warningimage" + std::to_string(i));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(engine.find_all(w->name()).size(), 1u);
    EXPECT_EQ(w->parent(), canvas);
    EXPECT_FALSE(w->active_self());
    warnings.push_back(w);
  }
  int warned = 0;
  for (SceneObject* b : buildings()) {
    const WarnedBuilding* w = b->get<WarnedBuilding>();
    if (w == nullptr) continue;
    ++warned;
    EXPECT_EQ(w->warningimage1.get(), warnings[0]);
    EXPECT_EQ(w->warningimage2.get(), warnings[1]);
    EXPECT_EQ(w->warningimage3.get(), warnings[2]);
    EXPECT_EQ(w->warningimage4.get(), warnings[3]);
  }
  EXPECT_GT(warned, 0);
}

TEST_F(DemoBuildings, TrucksDriveIntoBuildings) {
  SceneObject& truck = *engine.find("Truck1");
  SceneObject& shop = first_named("Shop ");
  const glm::vec3 inside{shop.position().x, truck.position().y, shop.position().z};
  truck.set_position(inside);
  engine.run_frame();
  EXPECT_NEAR(truck.position().x, inside.x, 1e-4f);
  EXPECT_NEAR(truck.position().z, inside.z, 1e-4f);
}

// A hammer body of the player's tag swung into a shop of the real arena.
TEST_F(DemoBuildings, PlayersHammerBreaksAShopForTwentyPoints) {
  SceneObject& shop = first_named("Shop ");
  const std::string name = shop.name();
  const Ref<SceneObject> target = shop;
  SceneObject& hammer = engine.create("Hammer");
  hammer.set_tag(names::tags::Hammer);
  hammer.add<RigidBody>().set_kinematic(true);
  hammer.add<BoxCollider>().size = glm::vec3(0.6f);
  const glm::vec3 centre = shop.position() + shop.get<BoxCollider>()->center.get();
  for (int step = 0; step <= 20 && target; ++step) {
    hammer.set_position(centre + glm::vec3(-10.0f + 0.4f * static_cast<float>(step), 0.0f, 0.0f));
    engine.run_frame();
  }
  EXPECT_FALSE(target);
  EXPECT_EQ(scoremanager::_instance->score, 20);
  EXPECT_EQ(engine.settings().get_int(names::keys::Myscore), 20);
  SceneObject* effect = engine.find(name);
  ASSERT_NE(effect, nullptr);
  EXPECT_NE(effect->get<MeshExplosion>(), nullptr);
  EXPECT_TRUE(engine.events().contains("vibrate"));
}

// One hit as the game plays it: the player's truck stops in front of a shop, its automatic
// swing sweeps the hammer into the shop's face, and the hit pays, pops up and vibrates.
TEST_F(DemoBuildings, TheTrucksOwnSwingBreaksAShopInFrontOfIt) {
  SceneObject& shop = first_named("Shop ");
  const Ref<SceneObject> target = shop;
  const BoxCollider& box = *shop.get<BoxCollider>();
  const float front = shop.position().z + box.center.get().z - box.size.get().z * 0.5f;
  SceneObject& truck = *engine.find("Truck1");
  truck.set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // facing +z, toward the shop's front
  truck.set_position({shop.position().x, truck.position().y, front - 2.5f});
  int frames_to_hit = 0;
  while (target && frames_to_hit < 120) {
    engine.run_frame();
    ++frames_to_hit;
  }
  EXPECT_FALSE(target) << "broken within two seconds";
  EXPECT_GT(frames_to_hit, 2) << "the swing takes its time";
  EXPECT_EQ(scoremanager::_instance->score, 20);
  EXPECT_TRUE(engine.find("scoreimagemediam")->active_self());
  EXPECT_TRUE(engine.events().contains("vibrate"));
  EXPECT_TRUE(engine.events().contains("sound crumblesound"));
}

// A rival beside a tower faces it all through its swing without tipping back (the tower's
// origin is on the ground, not at its middle), and its hammer takes the tower: the fragments
// fly from where the tower stood, from the ground up.
TEST_F(DemoBuildings, ARivalSwingingAtATowerStaysLevelAndTheTowerBreaksWhereItStood) {
  SceneObject& tower = first_named("Tower ");
  const std::string name = tower.name();
  const Ref<SceneObject> target = tower;
  const glm::vec3 stood = tower.position();
  const glm::vec3 size = tower.get<BoxCollider>()->size;
  SceneObject& rival = object(names::objects::rival_truck[0]);
  rival.set_position({stood.x - size.x * 0.5f - 3.0f, rival.position().y, stood.z + 2.0f});
  float steepest = 0.0f;
  for (int frame = 0; frame < 240 && target; ++frame) {
    engine.run_frame();
    steepest = std::max(steepest, std::abs(glm::degrees(std::asin(rival.forward().y))));
  }
  EXPECT_FALSE(target) << "taken within four seconds";
  EXPECT_LT(steepest, 10.0f) << "degrees of pitch while facing the tower";

  SceneObject* effect = engine.find(name);
  ASSERT_NE(effect, nullptr);
  glm::vec3 low(1e9f), high(-1e9f);
  for (const MeshExplosion::Pose& fragment : effect->get<MeshExplosion>()->poses()) {
    low = glm::min(low, effect->position() + fragment.position);
    high = glm::max(high, effect->position() + fragment.position);
  }
  EXPECT_NEAR(low.y, 0.0f, 1.0f);
  EXPECT_GT(high.y, size.y * 0.9f);
  EXPECT_NEAR((low.x + high.x) * 0.5f, stood.x, 1.0f);
  EXPECT_NEAR((low.z + high.z) * 0.5f, stood.z, 1.0f);
}

}  // namespace
}  // namespace wy::test
