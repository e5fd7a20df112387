#include "scenes/demo_wrecks.hpp"

#include "destruction/wrecks.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "rivals/rival_hammers.hpp"

namespace wy::scenes {
namespace {

// A wreck bursts into 27 cubes about the truck's size, flung a few metres a second. The grid
// starts one pivot below the truck's origin (its wheels), so its lowest row begins in the
// ground, which pushes it up: the burst starts with a hop.
constexpr float kWreckCubeSize = 0.7f;
constexpr int kWreckCubesInRow = 3;
constexpr float kWreckForce = 200.0f;
constexpr float kWreckRadius = 4.0f;
constexpr float kWreckUpward = 0.4f;

template <class W>
void add_wreck(SceneObject& truck) {
  auto& wreck = truck.add<W>();
  wreck.cubeSize = kWreckCubeSize;
  wreck.cubesInRow = kWreckCubesInRow;
  wreck.explosionForce = kWreckForce;
  wreck.explosionRadius = kWreckRadius;
  wreck.explosionUpward = kWreckUpward;
}

}  // namespace

void add_demo_wrecks(Engine& engine, std::span<SceneObject* const> player_trucks) {
  for (SceneObject* truck : player_trucks) add_wreck<Playerexplosion>(*truck);
  for (int n = 0; n < 4; ++n) add_wreck<Enemyxplosion>(engine.find_required(names::objects::rival_truck[n]));
  engine.find_required(names::objects::rival_hammer[0]).add<EnemyHammer>();
  engine.find_required(names::objects::rival_hammer[1]).add<EnemyHammer1>();
  engine.find_required(names::objects::rival_hammer[2]).add<EnemyHammer2>();
  engine.find_required(names::objects::rival_hammer[3]).add<EnemyHammer3>();
}

}  // namespace wy::scenes
