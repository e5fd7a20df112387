#pragma once

#include <vector>

#include "platform/core/scene_object.hpp"

namespace wy {

// The match scene's truck spawner: on its first frame, after the match controller has
// registered, it shows the carried truck, hides the other three and makes it the controller's
// player truck. Nothing chosen yet (0) plays Truck1; a truck that is not unlocked plays as
// Truck1 too; a value beyond 4 leaves the trucks as the scene placed them.
class DataImplementation : public Component {
 public:
  int carSelected = 0;
  Ref<SceneObject> Truck1;
  Ref<SceneObject> Truck2;
  Ref<SceneObject> Truck3;
  Ref<SceneObject> Tornado4;

  void start() override;
};

// The match scene's weapon spawner, after the truck spawner: with nothing chosen yet every
// active truck shows its first weapon; otherwise the first active truck shows the carried one.
// Weapons are only ever shown here.
class DataImplementation1 : public Component {
 public:
  Ref<SceneObject> player1;
  Ref<SceneObject> player2;
  Ref<SceneObject> player3;
  Ref<SceneObject> player4;
  int carSelected = 0;
  std::vector<Ref<SceneObject>> weapons1;
  std::vector<Ref<SceneObject>> weapons2;
  std::vector<Ref<SceneObject>> weapons3;
  std::vector<Ref<SceneObject>> weapons4;

  void start() override;
};

}  // namespace wy
