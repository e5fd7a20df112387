/*
 * Builds flat-faced and rounded triangle meshes, joins them and measures their bounds. The add
 * functions and append push whole vertices and then indices shifted by the vertex count from
 * before, so a mesh can be put together piece by piece. Each construction or copy draws a fresh id
 * from one counter, while moving a mesh or adding to it leaves its id as it is. The cube and the
 * capsule are built on first use and then shared as const.
 */
#include "platform/mesh/mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>

namespace wy {
namespace {

std::uint64_t next_mesh_id() {
  // Atomic, so meshes made on different threads still get different ids. Counting starts at 1.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

void add_quad(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec4& colour) {
  // The normal comes from a, b and c alone, so d has to lie in their plane for the quad to be
  // flat, and the three must not lie on one line, where the cross product is zero and has no
  // direction.
  const glm::vec3 normal = glm::normalize(glm::cross(c - a, b - a));
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (const glm::vec3& p : {a, b, c, d}) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal);
    mesh.colours.push_back(colour);
  }
  // Splits the quad along a-c into a, b, c and a, c, d, which both keep the quad's winding.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

void add_triangle(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour) {
  const glm::vec3 normal = glm::normalize(glm::cross(c - a, b - a));
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (const glm::vec3& p : {a, b, c}) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal);
    mesh.colours.push_back(colour);
  }
  for (std::uint32_t i : {0u, 1u, 2u}) mesh.indices.push_back(base + i);
}

Mesh::Mesh() : id_(next_mesh_id()) {}
// A copy can be edited apart from its source, so it takes its own id; sharing one would let a
// cache keyed on it serve one mesh's data for the other.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      colours(other.colours),
      indices(other.indices),
      id_(next_mesh_id()) {}
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    name = other.name;
    positions = other.positions;
    normals = other.normals;
    colours = other.colours;
    indices = other.indices;
    // The contents were replaced, so what was cached under the old id no longer fits. Assigning a
    // mesh to itself changes nothing and keeps the id.
    id_ = next_mesh_id();
  }
  return *this;
}

glm::vec3 Mesh::bounds_min() const {
  if (positions.empty()) return glm::vec3(0.0f);
  // Starting from a real vertex rather than zero keeps the origin out of the box: a mesh spanning
  // x 2 to 3 reports 2, not 0.
  glm::vec3 low = positions.front();
  for (const glm::vec3& p : positions) low = glm::min(low, p);
  return low;
}

glm::vec3 Mesh::bounds_max() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 high = positions.front();
  for (const glm::vec3& p : positions) high = glm::max(high, p);
  return high;
}

// Where part lacks a normal the vertex points up, and where it lacks a colour it counts as white,
// so the result is the tint itself.
void Mesh::append(const Mesh& part, const glm::vec3& offset, const glm::vec4& colour) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  for (std::size_t i = 0; i < part.positions.size(); ++i) {
    positions.push_back(part.positions[i] + offset);
    normals.push_back(i < part.normals.size() ? part.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f));
    colours.push_back(colour * (i < part.colours.size() ? part.colours[i] : glm::vec4(1.0f)));
  }
  for (std::uint32_t index : part.indices) indices.push_back(base + index);
}

Mesh make_box(const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour) {
  Mesh mesh;
  mesh.name = "box";
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 lo = centre - h;
  const glm::vec3 hi = centre + h;
  // Each face is listed clockwise seen from outside. Here c - a runs along +x and +y and b - a
  // along +y, so their cross product points to +z. The six quads give 24 vertices and 36 indices.
  add_quad(mesh, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, colour);  // +z
  add_quad(mesh, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, colour);  // -z
  add_quad(mesh, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, colour);  // +x
  add_quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, colour);  // -x
  add_quad(mesh, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, colour);  // +y
  add_quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, colour);  // -y
  return mesh;
}

std::shared_ptr<const Mesh> cube_mesh() {
  static const auto mesh = [] {
    Mesh m = make_box(glm::vec3(1.0f));
    m.name = "Cube";
    return std::make_shared<const Mesh>(std::move(m));
  }();
  return mesh;
}

std::shared_ptr<const Mesh> capsule_mesh() {
  static const auto mesh = [] {
    constexpr int kSegments = 16;
    constexpr int kRings = 4;  // per hemisphere
    constexpr float kRadius = 0.5f;
    constexpr float kHalfCylinder = 0.5f;
    constexpr float kPi = 3.14159265358979f;
    Mesh m;
    m.name = "Capsule";
    // Rings from the bottom pole to the top pole; the two middle rings bound the cylinder.
    std::vector<std::pair<float, float>> rings;  // (y, ring radius)
    // The angle runs from -90 to 0 degrees: the first ring is the pole at y = -1 with radius about
    // 0, the last lies at y = -0.5 with the full radius 0.5.
    for (int r = 0; r <= kRings; ++r) {
      const float a = -kPi / 2 + kPi / 2 * static_cast<float>(r) / kRings;
      rings.emplace_back(-kHalfCylinder + kRadius * std::sin(a), kRadius * std::cos(a));
    }
    for (int r = 0; r <= kRings; ++r) {
      const float a = kPi / 2 * static_cast<float>(r) / kRings;
      rings.emplace_back(kHalfCylinder + kRadius * std::sin(a), kRadius * std::cos(a));
    }
    for (const auto& [y, radius] : rings) {
      // Normals point away from the centre of the vertex's own hemisphere. On the two middle rings
      // y equals that centre, so they come out level, as the cylinder's side needs.
      const float centre_y = y < 0 ? -kHalfCylinder : kHalfCylinder;
      // The last vertex of a ring repeats the first one's place, giving 17 for 16 segments, so the
      // index loop can use s + 1 without wrapping round.
      for (int s = 0; s <= kSegments; ++s) {
        const float t = 2 * kPi * static_cast<float>(s) / kSegments;
        const glm::vec3 p(radius * std::sin(t), y, radius * std::cos(t));
        m.positions.push_back(p);
        const glm::vec3 n = p - glm::vec3(0.0f, centre_y, 0.0f);
        m.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f));
        m.colours.emplace_back(1.0f);
      }
    }
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
      for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
        // a and b are neighbours on the lower ring, c and d the ones above them. Both triangles
        // wind clockwise seen from outside. Ten rings make nine bands of 32 triangles, 288 in all.
        const std::uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
        for (std::uint32_t i : {a, c, d, a, d, b}) m.indices.push_back(i);
      }
    }
    return std::make_shared<const Mesh>(std::move(m));
  }();
  return mesh;
}

}  // namespace wy
