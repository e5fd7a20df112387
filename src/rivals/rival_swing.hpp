#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/sequence.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

// A rival's automatic swing and its hammer window. Every frame, for every building or player
// truck collider within 4 units, it turns the rival to face that object, plays the swing and
// starts a hammer window (hammercolide on 2 s later, for 0.7 s); the player truck also halts the
// rival's roaming for 2 s. Its object must carry EnemyScript. The window switches every
// collider on hammercolide's object together, so a solid beside the trigger strikes with it.
class physicsoverlap : public Component {
 public:
  std::vector<Collider*> hit;  // this frame's (nearby_colliders)
  Ref<Animator> animator;
  Ref<Collider> hammercolide;

  static constexpr float kRadius = 4.0f;
  static constexpr double kWindowDelay = 2.0;
  static constexpr double kWindowLength = 0.7;
  static constexpr double kHaltSeconds = 2.0;

  void start() override;
  void update() override;
  // A wreck ends the waiting halts and windows: the rival comes back roaming, hammer off.
  void deactivated() override;

 private:
  void swing_at(SceneObject& target);
  void switch_hammer(bool on);
  void find_hammer_colliders();
  Sequence collideron();
  Sequence playemove();

  int halts_waiting_ = 0;
  // The colliders of hammercolide's object, found again when its components change.
  std::uint64_t hammer_ = ~std::uint64_t{0};  // its creation index
  std::size_t hammer_components_ = 0;
  std::vector<Collider*> hammer_colliders_;
};

}  // namespace wy
