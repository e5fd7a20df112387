#pragma once

#include "destruction/piece_breakup.hpp"

namespace wy {

// A truck struck by a hammer is wrecked only by a truck that leads in points: it breaks up into
// white cubes, its object goes inactive, and the match controller brings it back at its spawn
// point (a rival at once, the player's truck after the countdown) with its score and size.
inline constexpr PieceStyle kWreckPieces{Primitive::Cube, {1.0f, 1.0f, 1.0f, 1.0f}};

// On each rival's truck. Its body colliding with the player's hammer ("Hammer") logs the
// rival's name; when the player's score is above this rival's, found by the truck's name, the
// player earns kWreckPoints and both wreck pop-ups, and the rival is wrecked. Needs the match
// controller and the player's truck registered.
class Enemyxplosion : public PieceBreakup {
 public:
  static constexpr int kWreckPoints = 50;

  Enemyxplosion() : PieceBreakup(kWreckPieces) {}
  void on_collision_enter(const Collision& collision) override;
};

// On the player's truck. A rival's hammer trigger ("Hammer1", named "Hammer 1" … "Hammer 4")
// entering the truck wrecks it when that rival's score is above the player's, with its log
// line; nobody earns points. Needs the match controller registered.
class Playerexplosion : public PieceBreakup {
 public:
  static constexpr const char* kWreckedBy[4] = {"Firstplayer", "2ndplayer", "3rdplayer", "4thplayer"};

  Playerexplosion() : PieceBreakup(kWreckPieces) {}
  void on_trigger_enter(Collider& other) override;
};

}  // namespace wy
