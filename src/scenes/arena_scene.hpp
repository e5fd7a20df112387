#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "match/match_tally.hpp"
#include "platform/render/scene_look.hpp"
#include "scenes/models/arena_models.hpp"

namespace wy {
class Engine;
}

namespace wy::scenes {

// What sets one arena apart from another; the rules, the city and the screens are the same.
struct ArenaStyle {
  models::Season season = models::Season::Summer;
  std::shared_ptr<const SkyMaterial> sky;
  std::shared_ptr<const SkyMaterial> later_sky;  // the one the sky turns to during the match
  float fog_start = models::kArenaView.fog_start;
  glm::vec4 player_paint{1.0f};
  BuildingKind first_points = BuildingKind::Small;  // what the guide arrow shows a new player
};

// An arena of a match: the match controller, then the truck and weapon spawners and what
// follows the chosen truck, the clock, the match screen, the four playable trucks and the four
// rivals, the city, the view and the sounds.
void build_arena(Engine& engine, const ArenaStyle& style);

// The two arenas. "Demo": the summer city, its small houses paying. "Snow1": the city under
// snow, the player's trucks in the paint stored under "ColorNumber".
void build_demo(Engine& engine);
void build_snow1(Engine& engine);

}  // namespace wy::scenes
