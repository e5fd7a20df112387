#include "scenes/models/arena_models.hpp"

#include <cmath>
#include <utility>
#include <vector>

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
constexpr float kCountryside = 1500.0f;  // fields beyond the walls, out to where the fog is whole

std::vector<float> street_centres(float first, float pitch, float high) {
  std::vector<float> centres;
  for (float s = first; s < high; s += pitch) centres.push_back(s);
  return centres;
}

// The spans between streets (and between the outer streets and the walls).
std::vector<std::pair<float, float>> blocks_between(const std::vector<float>& streets, float low, float high,
                                                    float half_street) {
  std::vector<std::pair<float, float>> spans;
  float from = low;
  for (float s : streets) {
    if (s - half_street > from) spans.emplace_back(from, s - half_street);
    from = s + half_street;
  }
  if (high > from) spans.emplace_back(from, high);
  return spans;
}

bool near_any(float v, const std::vector<float>& centres, float reach) {
  for (float c : centres)
    if (std::abs(v - c) < reach) return true;
  return false;
}

Mesh build_ground() {
  using namespace palette;
  const ArenaLayout& a = kArena;
  const float half = a.street_width * 0.5f;
  const auto along_z = street_centres(a.first_street_x, a.street_pitch, a.max_x);  // streets at these x
  const auto along_x = street_centres(a.first_street_z, a.street_pitch, a.max_z);  // streets at these z
  // Layers from the top down: a software renderer skips what is already covered, so the lots
  // and marks go before the pavements, kerbs and asphalt under them, and the fields go last.
  Mesh tops, kerbs, streets, fields;
  for (const auto& [x0, x1] : blocks_between(along_z, a.min_x, a.max_x, half)) {
    for (const auto& [z0, z1] : blocks_between(along_x, a.min_z, a.max_z, half)) {
      const bool lot = x1 - x0 > 3 * a.pavement && z1 - z0 > 3 * a.pavement;
      if (lot) add_ground_quad(tops, x0 + a.pavement, z0 + a.pavement, x1 - a.pavement, z1 - a.pavement,
                               kKerbHeight + 0.01f, kGrass);
      add_ground_quad(tops, x0, z0, x1, z1, kKerbHeight + 0.005f, kPavement);
      add_box(kerbs, {x1 - x0, kKerbHeight, z1 - z0}, {(x0 + x1) * 0.5f, kKerbHeight * 0.5f, (z0 + z1) * 0.5f}, kKerb);
    }
  }
  // Dashed centre lines, broken at the crossings.
  for (float x : along_z) {
    for (float z = a.min_z; z + kDashLength < a.max_z; z += kDashLength + kDashGap) {
      if (near_any(z + kDashLength * 0.5f, along_x, half + 1.0f)) continue;
      add_ground_quad(tops, x - kDashWidth * 0.5f, z, x + kDashWidth * 0.5f, z + kDashLength, kLaneY, kLaneMark);
    }
  }
  for (float z : along_x) {
    for (float x = a.min_x; x + kDashLength < a.max_x; x += kDashLength + kDashGap) {
      if (near_any(x + kDashLength * 0.5f, along_z, half + 1.0f)) continue;
      add_ground_quad(tops, x, z - kDashWidth * 0.5f, x + kDashLength, z + kDashWidth * 0.5f, kLaneY, kLaneMark);
    }
  }
  add_ground_quad(streets, a.min_x, a.min_z, a.max_x, a.max_z, 0.0f, kAsphalt);
  add_ground_quad(fields, a.min_x - kCountryside, a.min_z - kCountryside, a.max_x + kCountryside,
                  a.max_z + kCountryside, -0.02f, kGrass);
  Mesh m;
  m.name = "arena ground";
  for (const Mesh* layer : {&tops, &kerbs, &streets, &fields}) m.append(*layer, glm::vec3(0.0f), glm::vec4(1.0f));
  return m;
}

// One side of the wall from a to b, in stripes of yellow and black.
void add_wall(Mesh& m, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  const int stripes = std::max(1, static_cast<int>(std::round(length / kStripeLength)));
  const glm::vec3 step = along / static_cast<float>(stripes);
  const bool runs_x = std::abs(along.x) > std::abs(along.z);
  for (int i = 0; i < stripes; ++i) {
    const glm::vec3 centre = a + step * (static_cast<float>(i) + 0.5f) + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f);
    const float span = glm::length(step);
    const glm::vec3 size = runs_x ? glm::vec3(span, kWallHeight, kWallThickness) : glm::vec3(kWallThickness, kWallHeight, span);
    add_box(m, size, centre, i % 2 == 0 ? palette::kWarningYellow : palette::kWarningBlack);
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

std::shared_ptr<const Mesh> arena_ground_mesh() {
  static const auto mesh = std::make_shared<const Mesh>(build_ground());
  return mesh;
}

std::shared_ptr<const Mesh> arena_walls_mesh() {
  static const auto mesh = std::make_shared<const Mesh>(build_walls());
  return mesh;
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

}  // namespace wy::models
