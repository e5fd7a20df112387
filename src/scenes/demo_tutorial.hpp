#pragma once

#include "match/match_tally.hpp"
#include "platform/core/component.hpp"

namespace wy {
class Engine;
class SceneObject;
class StoredSettings;
}  // namespace wy

namespace wy::scenes {

// Shows the guide arrow in a player's first match only, and only until the player's first
// points: it hides itself at once where the game has banked or owes points from an earlier
// match ("Totallscore" or "Highscore" set), and as soon as the match score is above 0.
class FirstMatchGuide : public Component {
 public:
  static bool fresh_installation(const StoredSettings& settings);

  void start() override;
  void update() override;
};

// The arena's tutorial: a guide arrow floating over the player's truck that turns toward its
// checkpoint (Level1st_Arrow, with its flags as they come: checkpoint 10 current, so target5).
// The checkpoints stand at the buildings of the first_points kind (the cheapest that pays in the
// arena) nearest the truck's start, target5 at the nearest, so a new player is shown the first
// thing to smash. The buildings must exist already. Returns the arrow.
SceneObject& add_tutorial_arrow(Engine& engine, SceneObject& truck, BuildingKind first_points);

}  // namespace wy::scenes
