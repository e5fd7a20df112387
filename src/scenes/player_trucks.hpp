#pragma once

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/scene_object.hpp"

namespace wy {
class Autopilot;
class DataImplementation;
class DataImplementation1;
class Engine;
class Movement;
}  // namespace wy

// The arena's four playable trucks and the scripts that pick one for the match.
namespace wy::scenes {

inline constexpr int kPlayerTrucks = 4;
// The playable trucks' object names; truck n is of model kind n (scenes/models).
inline constexpr const char* kPlayerTruckNames[kPlayerTrucks] = {"Truck1", "Truck2", "Truck3", "Tornado4"};

struct PlayerTrucks {
  std::array<SceneObject*, kPlayerTrucks> trucks{};
  std::array<std::vector<Ref<SceneObject>>, kPlayerTrucks> weapons;  // each truck's three, in kind order
};

// The four trucks at the player's start in the given paint, each a whole player's truck: its
// drive, Player, hammer and swing, footing, and the three weapons on its arm ("<truck> Weapon
// 1" … 3), hidden until the weapon spawner shows one. (The arena adds their pop-ups and wrecks.) Truck1 is shown and
// the others hidden, so nothing of them plays, collides or draws unless the truck spawner picks them. Truck1's hammer
// and body are "Hammer" and "Body"; the others' carry their truck's name ("Hammer Truck2", "Body Truck2").
PlayerTrucks add_player_trucks(Engine& engine, const glm::vec4& paint);

// On its first frame, after the spawners, the truck they made the match controller's player
// gets everything that follows the player's truck: the followers keep their offsets from it
// (the camera, the see-through trigger, the guide arrow), the built-in driver steers it, and
// the riders (the engine hum, the swing and growth sounds) become its children.
class PlayerTruckFollowers : public Component {
 public:
  std::vector<Ref<Movement>> followers;
  Ref<Autopilot> driver;
  std::vector<Ref<SceneObject>> riders;

  void start() override;
};

// The truck spawner, the weapon spawner and the followers, which must come right after the
// match controller in this order: each first frame needs the one before it.
struct TruckSpawners {
  Ref<DataImplementation> trucks;
  Ref<DataImplementation1> weapons;
  Ref<PlayerTruckFollowers> followers;
};
TruckSpawners add_truck_spawners(Engine& engine);
void wire_truck_spawners(const TruckSpawners& spawners, const PlayerTrucks& trucks);

}  // namespace wy::scenes
