#include "scenes/models/arena_models.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "scenes/models/palette.hpp"
#include "scenes/models/shapes.hpp"

namespace wy::models {
namespace {

constexpr float kKerbHeight = 0.15f;
constexpr float kLaneY = 0.01f;
constexpr float kDashLength = 2.2f;
constexpr float kDashGap = 2.8f;
constexpr float kDashWidth = 0.3f;
constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 0.8f;
constexpr float kStripeLength = 4.0f;
constexpr float kCountryside = 1500.0f;  // fields beyond the walls, out past the far clip
// Past this from the walls, the fog is whole from any eye near them.
constexpr float kFineFields = kArenaView.fog_end + 40.0f;

// The ground's colours for a season.
struct GroundColours {
  glm::vec4 asphalt, lane_mark, pavement, kerb, lot;
};
constexpr GroundColours kSummerGround{palette::kAsphalt, palette::kLaneMark, palette::kPavement, palette::kKerb,
                                      palette::kGrass};
// Streets stay darker than the snow beside them, so the grid still reads from above.
constexpr GroundColours kWinterGround{palette::kSlush, palette::kLaneMark, palette::kSnowPavement, palette::kSnowKerb,
                                      palette::kSnow};

// Faces whose normal rises more than this hold snow.
constexpr float kSnowHolds = 0.45f;
constexpr float kWinterPaling = 0.3f;  // how far the other faces go toward the cold white

std::vector<float> street_centres(float first, float pitch, float high) {
  std::vector<float> centres;
  for (float s = first; s < high; s += pitch) centres.push_back(s);
  return centres;
}

// The edges of the spans along one axis: blocks and streets in turn, from low to high.
struct Spans {
  std::vector<float> edges;
  std::vector<bool> street;  // per span
};

Spans spans_across(const std::vector<float>& streets, float low, float high, float half_street) {
  Spans s;
  s.edges.push_back(low);
  for (float c : streets) {
    // A block up to the street's near side, then the street.
    for (const auto& [edge, street] : {std::pair{c - half_street, false}, std::pair{c + half_street, true}}) {
      const float e = std::min(edge, high);
      if (e > s.edges.back()) {
        s.street.push_back(street);
        s.edges.push_back(e);
      }
    }
  }
  if (high > s.edges.back()) {
    s.street.push_back(false);
    s.edges.push_back(high);
  }
  return s;
}

bool near_any(float v, const std::vector<float>& centres, float reach) {
  for (float c : centres)
    if (std::abs(v - c) < reach) return true;
  return false;
}

// Cell edges of the fields along one axis: from far out, in steps from where the fog is whole
// around the arena's span from low to high, and out again.
std::vector<float> field_edges(float low, float high, float step) {
  std::vector<float> edges{low - kCountryside};
  for (float e = low - kFineFields; e < high + kFineFields; e += step) edges.push_back(e);
  edges.push_back(high + kFineFields);
  edges.push_back(high + kCountryside);
  return edges;
}

// One raised block: a pavement frame around a green lot, its top in one layer, and the kerb.
void add_block(Mesh& m, float x0, float z0, float x1, float z1, float pavement, const GroundColours& c) {
  const float y = kKerbHeight;
  if (x1 - x0 > 3 * pavement && z1 - z0 > 3 * pavement) {
    const float ix0 = x0 + pavement, iz0 = z0 + pavement, ix1 = x1 - pavement, iz1 = z1 - pavement;
    add_ground_quad(m, ix0, iz0, ix1, iz1, y, c.lot);
    add_ground_quad(m, x0, z0, x1, iz0, y, c.pavement);
    add_ground_quad(m, x0, iz1, x1, z1, y, c.pavement);
    add_ground_quad(m, x0, iz0, ix0, iz1, y, c.pavement);
    add_ground_quad(m, ix1, iz0, x1, iz1, y, c.pavement);
  } else {
    add_ground_quad(m, x0, z0, x1, z1, y, c.pavement);
  }
  add_box_faces(m, {x1 - x0, y, z1 - z0}, {(x0 + x1) * 0.5f, y * 0.5f, (z0 + z1) * 0.5f}, c.kerb, {});
}

// The ground is one layer with no piece over another (but the lane marks), cut into cells no
// bigger than a block: the fog is reckoned per vertex, so no triangle may span much of it.
Mesh build_ground(const GroundColours& c) {
  const ArenaLayout& a = kArena;
  const float half = a.street_width * 0.5f;
  const auto along_z = street_centres(a.first_street_x, a.street_pitch, a.max_x);  // streets at these x
  const auto along_x = street_centres(a.first_street_z, a.street_pitch, a.max_z);  // streets at these z
  const Spans xs = spans_across(along_z, a.min_x, a.max_x, half);
  const Spans zs = spans_across(along_x, a.min_z, a.max_z, half);
  Mesh m;
  m.name = "arena ground";
  // Dashed centre lines, broken at the crossings; drawn before the asphalt they lie on.
  for (float x : along_z) {
    for (float z = a.min_z; z + kDashLength < a.max_z; z += kDashLength + kDashGap) {
      if (near_any(z + kDashLength * 0.5f, along_x, half + 1.0f)) continue;
      add_ground_quad(m, x - kDashWidth * 0.5f, z, x + kDashWidth * 0.5f, z + kDashLength, kLaneY, c.lane_mark);
    }
  }
  for (float z : along_x) {
    for (float x = a.min_x; x + kDashLength < a.max_x; x += kDashLength + kDashGap) {
      if (near_any(x + kDashLength * 0.5f, along_z, half + 1.0f)) continue;
      add_ground_quad(m, x, z - kDashWidth * 0.5f, x + kDashLength, z + kDashWidth * 0.5f, kLaneY, c.lane_mark);
    }
  }
  for (std::size_t i = 0; i + 1 < xs.edges.size(); ++i) {
    for (std::size_t j = 0; j + 1 < zs.edges.size(); ++j) {
      const float x0 = xs.edges[i], x1 = xs.edges[i + 1], z0 = zs.edges[j], z1 = zs.edges[j + 1];
      if (xs.street[i] || zs.street[j])
        add_ground_quad(m, x0, z0, x1, z1, 0.0f, c.asphalt);
      else
        add_block(m, x0, z0, x1, z1, a.pavement, c);
    }
  }
  // The fields beyond the walls, in a ring of cells around the arena.
  const std::vector<float> fx = field_edges(a.min_x, a.max_x, a.street_pitch);
  const std::vector<float> fz = field_edges(a.min_z, a.max_z, a.street_pitch);
  for (std::size_t i = 0; i + 1 < fx.size(); ++i) {
    for (std::size_t j = 0; j + 1 < fz.size(); ++j) {
      const float x0 = fx[i], x1 = fx[i + 1], z0 = fz[j], z1 = fz[j + 1];
      const bool inside = x0 >= a.min_x && x1 <= a.max_x && z0 >= a.min_z && z1 <= a.max_z;
      if (!inside) add_ground_quad(m, x0, z0, x1, z1, 0.0f, c.lot);
    }
  }
  return m;
}

// One side of the wall from a to b, in stripes of yellow and black: their long faces and tops,
// and the run's two ends.
void add_wall(Mesh& m, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  const int stripes = std::max(1, static_cast<int>(std::round(length / kStripeLength)));
  const glm::vec3 step = along / static_cast<float>(stripes);
  const bool runs_x = std::abs(along.x) > std::abs(along.z);
  const bool forward = runs_x ? along.x > 0 : along.z > 0;
  for (int i = 0; i < stripes; ++i) {
    const glm::vec3 centre = a + step * (static_cast<float>(i) + 0.5f) + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f);
    const float span = glm::length(step);
    const glm::vec3 size =
        runs_x ? glm::vec3(span, kWallHeight, kWallThickness) : glm::vec3(kWallThickness, kWallHeight, span);
    const bool low_end = i == (forward ? 0 : stripes - 1), high_end = i == (forward ? stripes - 1 : 0);
    BoxFaces faces{.top = true};
    if (runs_x) {
      faces.minus_x = low_end;
      faces.plus_x = high_end;
    } else {
      faces.minus_z = low_end;
      faces.plus_z = high_end;
    }
    add_box_faces(m, size, centre, i % 2 == 0 ? palette::kWarningYellow : palette::kWarningBlack, faces);
  }
}

Mesh build_walls() {
  const ArenaLayout& a = kArena;
  const float t = kWallThickness * 0.5f;
  Mesh m;
  m.name = "arena walls";
  add_wall(m, {a.min_x - t, 0, a.min_z - t}, {a.max_x + t, 0, a.min_z - t});
  add_wall(m, {a.min_x - t, 0, a.max_z + t}, {a.max_x + t, 0, a.max_z + t});
  add_wall(m, {a.min_x - t, 0, a.min_z + t}, {a.min_x - t, 0, a.max_z - t});
  add_wall(m, {a.max_x + t, 0, a.min_z + t}, {a.max_x + t, 0, a.max_z - t});
  return m;
}

std::shared_ptr<const SkyMaterial> make_sky(const char* name, const glm::vec3& zenith, const glm::vec3& horizon) {
  auto sky = std::make_shared<SkyMaterial>();
  sky->name = name;
  sky->zenith = zenith;
  sky->horizon = horizon;
  return sky;
}

}  // namespace

std::shared_ptr<const Mesh> arena_ground_mesh(Season season) {
  static const auto summer = std::make_shared<const Mesh>(build_ground(kSummerGround));
  static const auto winter = std::make_shared<const Mesh>(build_ground(kWinterGround));
  return season == Season::Winter ? winter : summer;
}

std::shared_ptr<const Mesh> arena_walls_mesh(Season season) {
  static const auto summer = std::make_shared<const Mesh>(build_walls());
  static const auto winter = std::make_shared<const Mesh>(snow_covered(*summer));
  return season == Season::Winter ? winter : summer;
}

Mesh snow_covered(const Mesh& mesh) {
  Mesh snowy = mesh;
  snowy.name = mesh.name + " under snow";
  snowy.colours.resize(snowy.positions.size(), glm::vec4(1.0f));
  for (std::size_t i = 0; i < snowy.colours.size(); ++i) {
    glm::vec4& c = snowy.colours[i];
    c = snowy.normals[i].y > kSnowHolds ? palette::kSnow : glm::mix(c, palette::kSnow, kWinterPaling);
  }
  return snowy;
}

std::shared_ptr<const SkyMaterial> day_sky() {
  static const auto sky = make_sky("day sky", {0.30f, 0.56f, 0.92f}, {0.80f, 0.90f, 0.98f});
  return sky;
}

std::shared_ptr<const SkyMaterial> sunset_sky() {
  static const auto sky = make_sky("sunset sky", {0.34f, 0.20f, 0.50f}, {0.98f, 0.58f, 0.30f});
  return sky;
}

std::shared_ptr<const SkyMaterial> winter_sky() {
  static const auto sky = make_sky("winter sky", {0.60f, 0.70f, 0.84f}, {0.93f, 0.95f, 0.98f});
  return sky;
}

std::shared_ptr<const SkyMaterial> winter_dusk_sky() {
  static const auto sky = make_sky("winter dusk sky", {0.24f, 0.27f, 0.52f}, {0.92f, 0.74f, 0.74f});
  return sky;
}

}  // namespace wy::models
