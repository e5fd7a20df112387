#pragma once

#include <memory>

#include "platform/mesh/mesh.hpp"
#include "platform/render/scene_look.hpp"

// The arena "Demo": a grid of asphalt streets with white lane marks between raised pavements
// and green lots, closed by low walls in a warning stripe. The spawn points lie on its streets.
namespace wy::models {

struct ArenaLayout {
  float min_x = -60.0f;
  float max_x = 140.0f;
  float min_z = -140.0f;
  float max_z = 360.0f;
  float first_street_x = -40.0f;   // streets along z every street_pitch from here
  float first_street_z = -120.0f;  // streets along x
  float street_pitch = 40.0f;
  float street_width = 12.0f;
  float pavement = 2.0f;
};
inline constexpr ArenaLayout kArena{};

std::shared_ptr<const Mesh> arena_ground_mesh();
std::shared_ptr<const Mesh> arena_walls_mesh();

// The skies: the day, the sunset the arena turns to during a match, and the winter sky.
std::shared_ptr<const SkyMaterial> day_sky();
std::shared_ptr<const SkyMaterial> sunset_sky();
std::shared_ptr<const SkyMaterial> winter_sky();

}  // namespace wy::models
