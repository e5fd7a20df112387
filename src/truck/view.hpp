#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/scene_object.hpp"
#include "platform/mesh/material.hpp"

namespace wy {

class Animator;
class Collider;

// Keeps its object at the offset from player that the scene placed them at, moving it after
// every object has moved and never turning it: the follow camera.
class Movement : public Component {
 public:
  Ref<SceneObject> player;
  glm::vec3 offset{0.0f};

  void start() override;
  void late_update() override;
};

// On an object with a trigger collider: a building ("hurdles") inside the trigger is drawn
// with newmat and gets its own material back when it has left. Each building keeps its own
// saved material and a count of its colliders inside, so several buildings may come and go
// in any order and a building of several colliders is restored when its last one leaves.
class BuildingTransparent : public Component {
 public:
  struct SavedMaterial {
    Ref<SceneObject> building;
    std::shared_ptr<Material> material;
    int colliders_inside = 0;
  };

  std::shared_ptr<Material> newmat;
  // The own materials of the buildings inside, in the order they entered.
  std::vector<SavedMaterial> originalmat;
  // More buildings than the camera's trigger ever holds at once: entering ones find room.
  static constexpr std::size_t kRoom = 32;

  void start() override { originalmat.reserve(kRoom); }
  void on_trigger_enter(Collider& other) override;
  void on_trigger_exit(Collider& other) override;

 private:
  std::vector<SavedMaterial>::iterator find(const SceneObject& building);
};

// On a truck's visual part: plays the squash-and-stretch state on animator whenever the truck's
// own scale changes (a growth stage), so growth is felt while the truck object itself, which
// its colliders follow, keeps its exact new scale.
class GrowthSquash : public Component {
 public:
  Ref<Animator> animator;
  static constexpr const char* kState = "Squash";

  void start() override;
  void update() override;

 private:
  glm::vec3 truck_scale_{1.0f};
};

}  // namespace wy
