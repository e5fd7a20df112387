#pragma once

#include <vector>

#include "match/match_controller.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

// What sets the four rival hammers apart: the rival (1 … 4) and the credit it earns.
struct RivalHammerVariant {
  int rival;
  void (scoreinterface::*credit)(int);
};

// The hammer of a rival truck, on the hammer object that carries the trigger the rival's
// attack logic opens during its hammer windows. An object tagged "hurdles" that enters the
// trigger earns the rival kPoints through the match controller, whatever kind of building it
// is, once however many of its colliders enter, and is removed at the end of the frame with no
// breaking effect of its own. It stays in the physics world until then, so that a building's
// own reaction to the hammer's solid head in the same step still runs and shows its break.
class RivalHammer : public Component {
 public:
  static constexpr int kPoints = 20;

  void on_trigger_enter(Collider& other) override;
  void late_update() override { remove_taken(); }
  // A rival wrecked in the frame of a hit still leaves the building gone.
  void deactivated() override { remove_taken(); }

 protected:
  // Room for a swing through a row of buildings, so a hit allocates nothing.
  explicit RivalHammer(const RivalHammerVariant& variant) : variant_(variant) { taken_.reserve(8); }

 private:
  void remove_taken();

  RivalHammerVariant variant_;
  std::vector<Ref<SceneObject>> taken_;
};

// Rival 1's hammer ("Hammer 1").
class EnemyHammer : public RivalHammer {
 public:
  static constexpr RivalHammerVariant kVariant{1, &scoreinterface::Enemy1};
  EnemyHammer() : RivalHammer(kVariant) {}
};

// Rival 2's hammer ("Hammer 2").
class EnemyHammer1 : public RivalHammer {
 public:
  static constexpr RivalHammerVariant kVariant{2, &scoreinterface::Enemy2};
  EnemyHammer1() : RivalHammer(kVariant) {}
};

// Rival 3's hammer ("Hammer 3").
class EnemyHammer2 : public RivalHammer {
 public:
  static constexpr RivalHammerVariant kVariant{3, &scoreinterface::Enemy3};
  EnemyHammer2() : RivalHammer(kVariant) {}
};

// Rival 4's hammer ("Hammer 4").
class EnemyHammer3 : public RivalHammer {
 public:
  static constexpr RivalHammerVariant kVariant{4, &scoreinterface::Enemy4};
  EnemyHammer3() : RivalHammer(kVariant) {}
};

}  // namespace wy
