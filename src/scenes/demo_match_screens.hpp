#pragma once

#include <glm/vec4.hpp>

namespace wy {
class Engine;
class GameManager;
class SceneObject;
}  // namespace wy

namespace wy::scenes {

// The match screen's panels and pieces around the play, children of canvas: an off-screen arrow
// on each rival (off until the start), the time bar, the score list with every truck's name and
// score, the rivals' names over their trucks, the start panel, the "ok" button on the match-over
// notice, the game-over panel with the ranked results and its "Restart" and "Mainmenu" buttons,
// the pause button and the exit panel. The panels dim what lies behind them. The player's row of
// the score list and of the results wears player_paint, the paint of the arena's player trucks.
// The rivals and the match clock must exist already.
GameManager& add_match_screens(Engine& engine, SceneObject& canvas, SceneObject& match_over_notice,
                               const glm::vec4& player_paint);

}  // namespace wy::scenes
