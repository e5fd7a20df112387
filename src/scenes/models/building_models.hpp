#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/mesh/mesh.hpp"
#include "scenes/models/arena_models.hpp"

// The arena's buildings, each one mesh with its parts coloured by vertex (so one material
// covers the whole building), origin at the centre of its footprint on the ground.
namespace wy::models {

enum class BuildingKind { HouseRed, HouseBlue, Shop, Tower };

// Small: a house with a pitched roof. Medium: a shop with flats and rows of lit windows.
// Large: a tower in a warm colour, tall enough to read as the prize. Made once and shared, for
// each season (winter's under snow).
std::shared_ptr<const Mesh> building_mesh(BuildingKind kind, Season season = Season::Summer);
bool is_small(BuildingKind kind);

struct BuildingLot {
  BuildingKind kind;
  glm::vec3 position;
};

// Where the arena's buildings stand: on the blocks between its streets, a fixed pattern of
// houses, shops and towers, none on a street.
std::vector<BuildingLot> building_lots();

}  // namespace wy::models
