#pragma once

namespace wy {
class Engine;
class GameManager;
class SceneObject;
}  // namespace wy

namespace wy::scenes {

// The match screen's panels around the play, children of canvas: the start panel, the time
// bar, the score list with the player's name, the "ok" button on the match-over notice, the
// game-over panel with the ranked results and its "Restart" and "Mainmenu" buttons, the exit
// panel, the rivals' name draw, and an off-screen arrow on each rival (off until the start).
// The rivals must exist already.
GameManager& add_match_screens(Engine& engine, SceneObject& canvas, SceneObject& match_over_notice);

}  // namespace wy::scenes
