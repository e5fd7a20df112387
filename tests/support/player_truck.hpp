#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "match/stored_keys.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "support/scene_parts.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {

// Gives a truck what the player's scripts need of it: the drive machine (states "Drive" and
// "Idle", parameters "Speed_f" and "Turn_f") and the Player, whose growth banner and five
// pop-ups start inactive and are named after their fields, with the growth sound on an object
// "soudsize". Its speeds stay 0 until a test sets them.
inline Player& furnish_player_truck(Engine& e, SceneObject& truck) {
  AnimatorController drive;
  drive.states.push_back({.name = "Drive"});
  drive.states.push_back({.name = names::animations::Idle});
  drive.parameters = {{names::animations::Speed_f, 0.0f}, {Player::kTurnParameter, 0.0f}};
  truck.add<Animator>(std::make_shared<const AnimatorController>(std::move(drive)));
  auto& player = truck.add<Player>();
  player.sizeimage = hidden(e, "sizeimage");
  player.Destroyimage = hidden(e, "Destroyimage");
  player.scoreimage1 = hidden(e, "scoreimage1");
  player.scoreimage = hidden(e, "scoreimage");
  player.scoreimagemediam = hidden(e, "scoreimagemediam");
  player.scoreimagelarge = hidden(e, "scoreimagelarge");
  player.soudsize = e.create("soudsize").add<AudioSource>();
  return player;
}

struct PlayerTruck {
  SceneObject& truck;
  Player& player;
  Animator& drive;
};

// The player's truck "Truck1", tagged "Player", standing at `at` (on the ground at the origin
// by default) facing +z, furnished as above.
inline PlayerTruck make_player_truck(Engine& e, const glm::vec3& at = {0.0f, Player::kGroundHeight, 0.0f}) {
  SceneObject& truck = e.create("Truck1");
  truck.set_tag(names::tags::Player);
  truck.set_position(at);
  Player& player = furnish_player_truck(e, truck);
  return {truck, player, *truck.get<Animator>()};
}

// The player's swing on the truck, playing on the arm machine (arm_states) of the truck's child
// "Hammer", made here unless given.
inline physicsoverlap1& add_player_swing(Engine& e, SceneObject& truck, SceneObject* hammer = nullptr) {
  if (hammer == nullptr) hammer = &e.create("Hammer", &truck);
  auto& swing = truck.add<physicsoverlap1>();
  swing.animator = hammer->add<Animator>(arm_states());
  return swing;
}

}  // namespace wy::test
