#include "scenes/models/building_models.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "scenes/models/arena_models.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/shapes.hpp"

namespace wy::models {
namespace {

Mesh build_house(const glm::vec4& roof) {
  using namespace palette;
  Mesh m;
  m.name = "house";
  const glm::vec3 walls{7.0f, 4.0f, 6.5f};
  // What sits on or in front of the walls comes first: drawn first, it hides the parts of the
  // walls behind it from the software renderer, which then never shades them.
  add_box(m, {0.8f, 1.6f, 0.8f}, {2.0f, walls.y + 1.6f, 1.4f}, kDoor);  // chimney
  add_gable_roof(m, {walls.x + 0.8f, 2.6f, walls.z + 0.8f}, {0.0f, walls.y, 0.0f}, roof);
  add_box(m, {1.2f, 2.2f, 0.1f}, {0.0f, 1.1f, -walls.z * 0.5f - 0.04f}, kDoor);
  add_window_rows(m, walls, {0.0f, walls.y * 0.5f, 0.0f}, 2.5f, 1.0f, 1, 2, {1.2f, 1.0f}, kGlass);
  add_box(m, walls, {0.0f, walls.y * 0.5f, 0.0f}, kHouseWall);
  return m;
}

Mesh build_shop() {
  using namespace palette;
  Mesh m;
  m.name = "shop";
  const glm::vec3 body{10.0f, 8.0f, 9.0f};
  const glm::vec3 centre{0.0f, body.y * 0.5f, 0.0f};
  // Parts on and in front of the body first, the body last (see the house).
  add_box(m, {2.0f, 1.2f, 2.0f}, {2.5f, body.y + 1.1f, 1.5f}, kRoofTop);                     // roof plant
  add_box(m, {body.x + 0.3f, 0.5f, body.z + 0.3f}, {0.0f, body.y + 0.25f, 0.0f}, kRoofTop);  // parapet
  add_box(m, {body.x - 1.0f, 2.2f, 0.1f}, {0.0f, 1.3f, -body.z * 0.5f - 0.04f}, kGlass);     // shop window
  // A striped awning over the shop window.
  constexpr int kStripes = 6;
  for (int i = 0; i < kStripes; ++i) {
    const float w = body.x / kStripes;
    add_box(m, {w, 0.2f, 1.4f}, {-body.x * 0.5f + w * (static_cast<float>(i) + 0.5f), 2.8f, -body.z * 0.5f - 0.7f},
            i % 2 == 0 ? kAwningRed : kWhite);
  }
  add_window_rows(m, body, centre, 4.3f, 2.0f, 2, 4, {1.3f, 1.2f}, kWindowLit);
  add_box(m, body, centre, kShopWall);
  return m;
}

Mesh build_tower() {
  using namespace palette;
  Mesh m;
  m.name = "tower";
  const glm::vec3 body{12.0f, 26.0f, 12.0f};
  const glm::vec3 centre{0.0f, body.y * 0.5f, 0.0f};
  // From the top down, the body last (see the house).
  add_box(m, {0.3f, 4.0f, 0.3f}, {0.0f, body.y + 5.8f, 0.0f}, kSteel);  // mast
  add_box(m, {7.0f, 3.0f, 7.0f}, {0.0f, body.y + 2.3f, 0.0f}, kTowerWall);
  add_box(m, {body.x + 0.4f, 0.8f, body.z + 0.4f}, {0.0f, body.y + 0.4f, 0.0f}, kTowerTrim);
  add_window_rows(m, body, centre, 3.5f, 2.6f, 9, 4, {1.5f, 1.4f}, kWindowLit);
  add_box(m, {body.x + 0.6f, 1.2f, body.z + 0.6f}, {0.0f, 0.6f, 0.0f}, kTowerTrim);  // plinth
  add_box(m, body, centre, kTowerWall);
  return m;
}

// What stands on one block: a tower alone, or four buildings on the quarters of its lot.
enum class BlockLayout { Tower, Houses, Mixed, Shops };

// The city's districts: two downtowns of towers and shops off to either side of the central
// avenue, mixed streets around them, houses everywhere else, the start among them (a truck
// with no points cannot break a tower yet). Each district has ten layouts that its blocks take
// in a fixed scatter.
using DistrictLayouts = std::array<BlockLayout, 10>;
constexpr DistrictLayouts kDowntown = {BlockLayout::Tower, BlockLayout::Shops, BlockLayout::Tower, BlockLayout::Mixed,
                                       BlockLayout::Tower, BlockLayout::Shops, BlockLayout::Tower, BlockLayout::Mixed,
                                       BlockLayout::Shops, BlockLayout::Tower};
constexpr DistrictLayouts kMidtown = {BlockLayout::Mixed,  BlockLayout::Houses, BlockLayout::Shops, BlockLayout::Mixed,
                                      BlockLayout::Tower,  BlockLayout::Houses, BlockLayout::Mixed, BlockLayout::Shops,
                                      BlockLayout::Houses, BlockLayout::Mixed};
constexpr DistrictLayouts kSuburbs = {
    BlockLayout::Houses, BlockLayout::Houses, BlockLayout::Mixed,  BlockLayout::Houses, BlockLayout::Houses,
    BlockLayout::Shops,  BlockLayout::Houses, BlockLayout::Houses, BlockLayout::Mixed,  BlockLayout::Houses};
// The downtowns' middle blocks, as shares of the city's columns and rows, and how far each
// district reaches from them, in blocks.
constexpr glm::vec2 kDowntowns[] = {{0.2f, 0.72f}, {0.8f, 0.22f}};
constexpr float kDowntownReach = 2.5f;
constexpr float kMidtownReach = 5.0f;

// The block at column bx, row bz of a city columns by rows blocks.
BlockLayout layout_of(int bx, int bz, int columns, int rows) {
  float blocks_away = std::numeric_limits<float>::max();
  for (const glm::vec2& middle : kDowntowns) {
    const float dx = std::abs(static_cast<float>(bx) - middle.x * static_cast<float>(columns - 1));
    const float dz = std::abs(static_cast<float>(bz) - middle.y * static_cast<float>(rows - 1));
    blocks_away = std::min(blocks_away, std::max(dx, dz));
  }
  const DistrictLayouts& district = blocks_away < kDowntownReach  ? kDowntown
                                    : blocks_away < kMidtownReach ? kMidtown
                                                                  : kSuburbs;
  return district[static_cast<std::size_t>((bx * 7 + bz * 3) % 10)];
}

}  // namespace

std::shared_ptr<const Mesh> building_mesh(BuildingKind kind, Season season) {
  using Meshes = std::array<std::shared_ptr<const Mesh>, 4>;
  static const Meshes summer = {
      std::make_shared<const Mesh>(build_house(palette::kRoofRed)),
      std::make_shared<const Mesh>(build_house(palette::kRoofBlue)),
      std::make_shared<const Mesh>(build_shop()),
      std::make_shared<const Mesh>(build_tower()),
  };
  static const Meshes winter = [] {
    Meshes snowy;
    for (std::size_t k = 0; k < snowy.size(); ++k) snowy[k] = std::make_shared<const Mesh>(snow_covered(*summer[k]));
    return snowy;
  }();
  return (season == Season::Winter ? winter : summer)[static_cast<std::size_t>(kind)];
}

bool is_small(BuildingKind kind) { return kind == BuildingKind::HouseRed || kind == BuildingKind::HouseBlue; }

std::vector<BuildingLot> building_lots() {
  const ArenaLayout& a = kArena;
  const float inset = a.street_width * 0.5f + a.pavement;  // from a street's centre to a lot's edge
  const float lot = a.street_pitch - 2.0f * inset;
  const auto blocks = [&](float first, float high) {
    return static_cast<int>(std::floor((high - first) / a.street_pitch - 1e-4f));
  };
  const int columns = blocks(a.first_street_x, a.max_x), rows = blocks(a.first_street_z, a.max_z);
  std::vector<BuildingLot> lots;
  for (int bz = 0; bz < rows; ++bz) {
    for (int bx = 0; bx < columns; ++bx) {
      const glm::vec3 centre{a.first_street_x + a.street_pitch * (static_cast<float>(bx) + 0.5f), 0.0f,
                             a.first_street_z + a.street_pitch * (static_cast<float>(bz) + 0.5f)};
      const float q = lot * 0.25f;  // quarter offsets: the centres of a 2 × 2 split of the lot
      const std::array<glm::vec3, 4> quarters = {centre + glm::vec3(-q, 0, -q), centre + glm::vec3(q, 0, -q),
                                                 centre + glm::vec3(-q, 0, q), centre + glm::vec3(q, 0, q)};
      switch (layout_of(bx, bz, columns, rows)) {
        case BlockLayout::Tower:
          lots.push_back({BuildingKind::Tower, centre});
          break;
        case BlockLayout::Houses:
          for (int i = 0; i < 4; ++i)
            lots.push_back({(i + bx + bz) % 2 == 0 ? BuildingKind::HouseRed : BuildingKind::HouseBlue, quarters[i]});
          break;
        case BlockLayout::Shops:
          for (int i = 0; i < 4; ++i) lots.push_back({BuildingKind::Shop, quarters[i]});
          break;
        case BlockLayout::Mixed:
          for (int i = 0; i < 4; ++i)
            lots.push_back(
                {i % 3 == 0 ? BuildingKind::Shop : (i == 1 ? BuildingKind::HouseRed : BuildingKind::HouseBlue),
                 quarters[i]});
          break;
      }
    }
  }
  return lots;
}

}  // namespace wy::models
