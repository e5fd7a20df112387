/*
 * Builds four complete player trucks and the three components that tie the picked one to the
 * match. add_player_trucks leaves the first truck active and the weapons hidden;
 * wire_truck_spawners then hands trucks and weapon lists to the two spawners by matching index. On
 * its first frame PlayerTruckFollowers reads the match controller's player and points the
 * followers, driver and riders at it, so that player must be set by then.
 */
#include "scenes/player_trucks.hpp"

#include <memory>
#include <string>

#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "menus/carry_over.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/engine.hpp"
#include "scenes/models/scene_models.hpp"
#include "scenes/truck_rigs.hpp"
#include "truck/autopilot.hpp"
#include "truck/truck_control.hpp"
#include "truck/view.hpp"

namespace wy::scenes {
namespace {

// A full stick moves a truck 15 units and turns it 180 degrees a second.
constexpr float kPlayerMoveSpeed = 0.25f;   // per physics step
// At 60 physics steps a second, 0.25 × 60 gives the 15 units and 3 × 60 the 180 degrees, so
// another step rate needs both numbers changed.
constexpr float kPlayerRotateSpeed = 3.0f;  // degrees per physics step

// The drive state machine on the truck's own object; the hammer arm has its own.
std::shared_ptr<const AnimatorController> truck_drive_controller() {
  static const auto controller = [] {
    AnimatorController c;
    c.states.push_back(
        {.name = "Idle", .transitions = {{"Drive", "Speed_f", 0.0f, true}, {"Drive", "Speed_f", 0.0f, false}}});
    // Drive lists no transitions of its own, so nothing here leads back to Idle.
    c.states.push_back({.name = "Drive"});
    c.parameters = {{"Speed_f", 0.0f}, {Player::kTurnParameter, 0.0f}};
    return std::make_shared<const AnimatorController>(std::move(c));
  }();
  return controller;
}

void add_player_driving(SceneObject& truck) {
  add_truck_body(truck);
  truck.add<Animator>(truck_drive_controller());
  auto& player = truck.add<Player>();
  player.moveSpeed = kPlayerMoveSpeed;
  player.RotateSpeed = kPlayerRotateSpeed;
}

// The three weapons on the truck's arm, all hidden: the scene leaves the choice to the spawner.
std::vector<Ref<SceneObject>> add_weapons(Engine& engine, SceneObject& arm, const std::string& truck) {
  std::vector<Ref<SceneObject>> weapons;
  for (int kind = 0; kind < models::kWeaponKinds; ++kind) {
    // Kinds count from 0 but names from 1, so kind 0 on Truck2 is "Truck2 Weapon 1"; the list
    // index stays the kind.
    SceneObject& weapon = models::add_weapon_model(engine, arm, kind, truck + " Weapon " + std::to_string(kind + 1));
    weapon.set_active(false);
    weapons.emplace_back(weapon);
  }
  return weapons;
}

}  // namespace

PlayerTrucks add_player_trucks(Engine& engine, const glm::vec4& paint) {
  PlayerTrucks made;
  for (int n = 0; n < kPlayerTrucks; ++n) {
    const std::string name = kPlayerTruckNames[n];
    const std::string suffix = n == 0 ? "" : " " + name;
    SceneObject& truck = engine.create(name);
    truck.set_tag(names::tags::Player);
    truck.set_position(scoremanager::kPlayerSpawn);
    SceneObject& model = models::add_truck_model(engine, truck, n, paint);
    made.weapons[n] = add_weapons(engine, *find_part(model, "HammerArm"), name);
    add_player_driving(truck);
    add_player_hammer(truck, "Hammer" + suffix);
    // The part is found by its built name before that name is replaced, so a later search for
    // plain "Body" matches only on Truck1.
    find_part(model, "Body")->set_name("Body" + suffix);
    truck.set_active(n == 0);
    made.trucks[n] = &truck;
  }
  return made;
}

void PlayerTruckFollowers::start() {
  SceneObject& truck = *scoremanager::_instance->player;
  for (const Ref<Movement>& follower : followers) follower->player = truck;
  driver->truck = truck;
  for (const Ref<SceneObject>& rider : riders) rider->set_parent(&truck);
}

TruckSpawners add_truck_spawners(Engine& engine) {
  // Braced initialisers run left to right, so the three objects are created in field order; the
  // same calls as ordinary function arguments would not promise that.
  return {engine.create("DataImplementation").add<DataImplementation>(),
          engine.create("DataImplementation1").add<DataImplementation1>(),
          engine.create("PlayerTruckFollowers").add<PlayerTruckFollowers>()};
}

void wire_truck_spawners(const TruckSpawners& spawners, const PlayerTrucks& made) {
  DataImplementation& trucks = *spawners.trucks;
  Ref<SceneObject>* truck_fields[] = {&trucks.Truck1, &trucks.Truck2, &trucks.Truck3, &trucks.Tornado4};
  DataImplementation1& weapons = *spawners.weapons;
  Ref<SceneObject>* player_fields[] = {&weapons.player1, &weapons.player2, &weapons.player3, &weapons.player4};
  std::vector<Ref<SceneObject>>* weapon_fields[] = {&weapons.weapons1, &weapons.weapons2, &weapons.weapons3,
                                                    &weapons.weapons4};
  // One index ties a truck to its weapons in both spawners: n = 3 fills Tornado4, player4 and
  // weapons4. The weapon lists are copied, so the spawner keeps its own.
  for (int n = 0; n < kPlayerTrucks; ++n) {
    *truck_fields[n] = *made.trucks[n];
    *player_fields[n] = *made.trucks[n];
    *weapon_fields[n] = made.weapons[n];
  }
}

}  // namespace wy::scenes
