#pragma once

#include "destruction/piece_breakup.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/sequence.hpp"
#include "truck/hammer_attack.hpp"

namespace wy {

class Player;

// What sets one kind of building apart; the three kinds share everything else.
struct BuildingRules {
  PieceStyle pieces;
  int points;                 // credited for a break by the player's hammer
  void (Player::*popup)();    // shown on the player's truck with the points
  bool credits_in_demo_only;  // small houses pay (and pop up) only in the arena "Demo"
  bool effect_before_vibration;
};

// A breakable building (tagged "hurdles" by its scene). Its body colliding with the player's
// hammer ("Hammer") breaks it for points, a pop-up on the player's truck and a vibration; the
// rivals' hammer ("Hammer1") breaks it for nothing; other bodies are ignored. Breaking shows
// the building's mesh flying apart and destroys the building at the end of the frame. The
// building's own object carries its visible mesh; the scene must hold the match controller
// and the player's truck.
class BreakableBuilding : public PieceBreakup {
 public:
  void on_collision_enter(const Collision& collision) override;

 protected:
  explicit BreakableBuilding(const BuildingRules& rules) : PieceBreakup(rules.pieces), rules_(rules) {}

  // A hit by the player's hammer; breaks at once unless a kind says otherwise.
  virtual void player_hammer_hit() { player_break(); }
  virtual void hide_warnings() {}
  void player_break();

 private:
  void rival_break();
  void breaking_step();
  void vibrate();

  const BuildingRules& rules_;
};

// A small building (a house): white cube pieces; 10 points, only in the arena "Demo".
class Explosion : public BreakableBuilding {
 public:
  static const BuildingRules kRules;
  Explosion() : BreakableBuilding(kRules) {}
};

// A building that shows and hides the match screen's four warning images, which the scene
// shares between all such buildings.
class WarnedBuilding : public BreakableBuilding {
 public:
  Ref<SceneObject> warningimage1;
  Ref<SceneObject> warningimage2;
  Ref<SceneObject> warningimage3;
  Ref<SceneObject> warningimage4;

  static constexpr double kWarningSeconds = 0.5;

 protected:
  using BreakableBuilding::BreakableBuilding;
  void show_warnings();
  void hide_warnings() override;
  Sequence off();
};

// A medium building (a shop): red capsule pieces; 20 points on the first hit in any scene.
class Explosion1 : public WarnedBuilding {
 public:
  static const BuildingRules kRules;
  Explosion1() : WarnedBuilding(kRules) {}
};

// A large building (a tower): yellow cube pieces. The player's hammer does nothing until the
// player has kGateScore points; after that hits count in count1, shared by every large
// building of the process, and the kBreakingHit-th breaks the one it lands on for 30 points.
// Hits before that show the warning images for half a second.
class Explosion2 : public WarnedBuilding, public HammerGate {
 public:
  static const BuildingRules kRules;
  static constexpr int kGateScore = 300;
  static constexpr int kBreakingHit = 4;

  static int count1;

  Explosion2() : WarnedBuilding(kRules) {}
  void update() override;
  bool gate_closed() const override { return explodes; }

 protected:
  void player_hammer_hit() override;

 private:
  bool explodes = true;
};

}  // namespace wy
