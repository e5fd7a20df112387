#pragma once

#include <memory>

#include "platform/mesh/mesh.hpp"
#include "platform/render/scene_look.hpp"

// The arena "Demo": a grid of asphalt streets with white lane marks between raised pavements
// and green lots, closed by low walls in a warning stripe. The spawn points lie on its streets
// (one runs along x = 40).
namespace wy::models {

struct ArenaLayout {
  float min_x = -300.0f;
  float max_x = 380.0f;
  float min_z = -380.0f;
  float max_z = 500.0f;
  float first_street_x = -280.0f;  // streets along z every street_pitch from here
  float first_street_z = -360.0f;  // streets along x
  float street_pitch = 40.0f;
  float street_width = 12.0f;
  float pavement = 2.0f;
};
inline constexpr ArenaLayout kArena{};

// How far the arena's view reaches from the camera, 74 units from the truck: the fog is whole
// at fog_end, and nothing is drawn past far_clip, where the sky's horizon colour stands in for
// the fogged countryside. A city this size seen from above reaches the horizon, and the
// software renderer pays for every building in view, so the fog closes in well before the
// far walls.
struct ArenaView {
  float fog_start = 100.0f;
  float fog_end = 240.0f;
  float far_clip = 250.0f;
};
inline constexpr ArenaView kArenaView{};

// Which look the arena wears: "Demo"'s summer city, or "Snow1"'s, under snow (white lots and
// pavements, slushy streets, snow on every roof and wall top).
enum class Season { Summer, Winter };

std::shared_ptr<const Mesh> arena_ground_mesh(Season season = Season::Summer);
std::shared_ptr<const Mesh> arena_walls_mesh(Season season = Season::Summer);
// A mesh under fresh snow: faces that look up are snow, the rest paler and colder.
Mesh snow_covered(const Mesh& mesh);

// The skies: the day, the sunset the arena turns to during a match, and the winter sky with the
// winter dusk that follows it.
std::shared_ptr<const SkyMaterial> day_sky();
std::shared_ptr<const SkyMaterial> sunset_sky();
std::shared_ptr<const SkyMaterial> winter_sky();
std::shared_ptr<const SkyMaterial> winter_dusk_sky();

}  // namespace wy::models
