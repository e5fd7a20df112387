#pragma once

#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

// Every collider within radius of self's object, into hit (cleared first); the swings' query.
// The colliders are this frame's: one destroyed is freed at the frame's end.
void nearby_colliders(Component& self, float radius, std::vector<Collider*>& hit);

// A hammer target that shrugs off the player's hammer for now (a large building until its gate
// opens); the truck layer's view of it, so the built-in driver can pass it by.
class HammerGate {
 public:
  virtual bool gate_closed() const = 0;

 protected:
  ~HammerGate() = default;
};

// The player truck's automatic swing. Every frame it asks for every collider within 3 units
// of the truck and plays the swing on animator once for each building ("hurdles") or rival
// ("Enemy") among them. It only animates: the hammer's own colliders, switched by the clip's
// events, make the hits. The first growth stage turns attack off, which changes the swing.
class physicsoverlap1 : public Component {
 public:
  static Ref<physicsoverlap1> _instace;
  std::vector<Collider*> hit;  // this frame's (nearby_colliders)
  Ref<Animator> animator;
  bool attack = true;

  static constexpr float kRadius = 3.0f;

  void start() override;
  void update() override;
};

}  // namespace wy
