/*
 * Builds solids and flat faces by appending coloured triangles and quads to a mesh the caller
 * owns. A builder lists a face's corners in ring order, in either direction, and passes a point on
 * the face's inner side; the two facing_out functions then choose the winding. Only add_box goes
 * another way, taking a ready box from make_box. Faces are added in call order, which matters to
 * callers that want front parts drawn first.
 */
#include "scenes/models/shapes.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace wy::models {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kPaneLift = 0.04f;  // off the wall, so panes never flicker into it

}  // namespace

// The corners must run round the rim, not cross it. The quad is emitted so that cross(c - a, b -
// a) points away from inside; if it points toward it, swapping b and d reverses the winding and
// keeps a as the first corner. With inside in the face's own plane the dot product is 0 and the
// given order stands, so callers keep that point clearly off the plane.
void quad_facing_out(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec3& inside, const glm::vec4& colour) {
  const glm::vec3 normal = glm::cross(c - a, b - a);
  if (glm::dot(normal, (a + b + c + d) * 0.25f - inside) >= 0.0f)
    add_quad(mesh, a, b, c, d, colour);
  else
    add_quad(mesh, a, d, c, b, colour);
}

void triangle_facing_out(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         const glm::vec3& inside, const glm::vec4& colour) {
  const glm::vec3 normal = glm::cross(c - a, b - a);
  if (glm::dot(normal, (a + b + c) / 3.0f - inside) >= 0.0f)
    add_triangle(mesh, a, b, c, colour);
  else
    add_triangle(mesh, a, c, b, colour);
}

void add_box(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour) {
  mesh.append(make_box(size, centre, colour), glm::vec3(0.0f), glm::vec4(1.0f));
}

void add_box_faces(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour,
                   const BoxFaces& faces) {
  const glm::vec3 h = size * 0.5f;
  const float y0 = centre.y - h.y, y1 = centre.y + h.y;
  // Corner i and the next one span side i, so this order must match sides below: 0 to 1 is the -z
  // side, 1 to 2 the +x side. The y of each vec2 holds a z offset. There is no bottom face.
  const glm::vec2 corners[4] = {{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}};
  const bool sides[4] = {faces.minus_z, faces.plus_x, faces.plus_z, faces.minus_x};
  for (int i = 0; i < 4; ++i) {
    if (!sides[i]) continue;
    const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
    const glm::vec3 pa(centre.x + a.x, 0.0f, centre.z + a.y), pb(centre.x + b.x, 0.0f, centre.z + b.y);
    quad_facing_out(mesh, {pa.x, y0, pa.z}, {pa.x, y1, pa.z}, {pb.x, y1, pb.z}, {pb.x, y0, pb.z}, centre, colour);
  }
  if (faces.top) add_ground_quad(mesh, centre.x - h.x, centre.z - h.z, centre.x + h.x, centre.z + h.z, y1, colour);
}

void add_cylinder_x(Mesh& mesh, float radius, float length, const glm::vec3& centre, const glm::vec4& colour,
                    int segments) {
  const float x0 = centre.x - length * 0.5f, x1 = centre.x + length * 0.5f;
  auto ring = [&](int s, float x) {
    const float t = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
    return glm::vec3(x, centre.y + radius * std::cos(t), centre.z + radius * std::sin(t));
  };
  for (int s = 0; s < segments; ++s) {
    quad_facing_out(mesh, ring(s, x0), ring(s + 1, x0), ring(s + 1, x1), ring(s, x1), centre, colour);
    // The caps are fans round the axis. Their inner point sits one unit past the centre, away from
    // the cap, so the facing is settled even for a very short cylinder.
    triangle_facing_out(mesh, {x0, centre.y, centre.z}, ring(s, x0), ring(s + 1, x0), centre + glm::vec3(1, 0, 0),
                        colour);
    triangle_facing_out(mesh, {x1, centre.y, centre.z}, ring(s, x1), ring(s + 1, x1), centre - glm::vec3(1, 0, 0),
                        colour);
  }
}

void add_ball(Mesh& mesh, float radius, const glm::vec3& centre, const glm::vec4& colour, int segments, int rings) {
  auto at = [&](int s, int r) {
    const float t = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
    // p runs from 0 at the bottom pole to half a turn at the top: with 4 rings, r = 1 gives 45
    // degrees and a height of -0.71 radius. The first and last rings close on a pole, hence
    // triangles there, and at least 2 rings are needed for any volume.
    const float p = kTwoPi * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
    return centre + radius * glm::vec3(std::sin(p) * std::cos(t), -std::cos(p), std::sin(p) * std::sin(t));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      if (r == 0)
        triangle_facing_out(mesh, at(s, 0), at(s, 1), at(s + 1, 1), centre, colour);
      else if (r == rings - 1)
        triangle_facing_out(mesh, at(s, r), at(s + 1, r), at(s, r + 1), centre, colour);
      else
        quad_facing_out(mesh, at(s, r), at(s + 1, r), at(s + 1, r + 1), at(s, r + 1), centre, colour);
    }
  }
}

// Both faces are fans from the average of the outline's points, so the outline must be convex, or
// at least wholly visible from that average. A square gives 4 rim quads and 8 triangles; an empty
// outline adds nothing, as the loop never runs.
void add_plate_xy(Mesh& mesh, const std::vector<glm::vec2>& outline, float centre_z, float thickness,
                  const glm::vec4& colour) {
  glm::vec2 middle(0.0f);
  for (const glm::vec2& p : outline) middle += p;
  middle /= static_cast<float>(outline.size());
  const glm::vec3 inside(middle, centre_z);
  const float z0 = centre_z - thickness * 0.5f, z1 = centre_z + thickness * 0.5f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    quad_facing_out(mesh, {a, z0}, {b, z0}, {b, z1}, {a, z1}, inside, colour);
    triangle_facing_out(mesh, {middle, z0}, {a, z0}, {b, z0}, inside + glm::vec3(0, 0, thickness), colour);
    triangle_facing_out(mesh, {middle, z1}, {a, z1}, {b, z1}, inside - glm::vec3(0, 0, thickness), colour);
  }
}

// A four-sided pyramid whose base is 2 * half wide. Base and tip must differ, or the direction
// cannot be normalized.
void add_spike(Mesh& mesh, const glm::vec3& base, const glm::vec3& tip, float half, const glm::vec4& colour) {
  const glm::vec3 along = glm::normalize(tip - base);
  // The helper must not be parallel to the spike, or the cross product vanishes; a nearly vertical
  // spike therefore takes the x axis instead of y.
  const glm::vec3 helper = std::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(along, helper)) * half;
  const glm::vec3 v = glm::normalize(glm::cross(along, u)) * half;
  const glm::vec3 corners[4] = {base + u + v, base - u + v, base - u - v, base + u - v};
  const glm::vec3 inside = base + (tip - base) * 0.25f;
  for (int i = 0; i < 4; ++i) triangle_facing_out(mesh, corners[i], corners[(i + 1) % 4], tip, inside, colour);
  quad_facing_out(mesh, corners[0], corners[1], corners[2], corners[3], tip, colour);
}

// Here centre.y is the height of the eaves, not the middle of the roof: at 4 with size.y 2.6 the
// ridge is at 6.6. The ridge runs along x, so the slopes face -z and +z.
void add_gable_roof(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour) {
  const glm::vec3 h = size * 0.5f;
  const float y0 = centre.y, y1 = centre.y + size.y;
  const glm::vec3 inside(centre.x, y0 + size.y * 0.3f, centre.z);
  const glm::vec3 front_low_l{centre.x - h.x, y0, centre.z - h.z}, front_low_r{centre.x + h.x, y0, centre.z - h.z};
  const glm::vec3 back_low_l{centre.x - h.x, y0, centre.z + h.z}, back_low_r{centre.x + h.x, y0, centre.z + h.z};
  const glm::vec3 ridge_l{centre.x - h.x, y1, centre.z}, ridge_r{centre.x + h.x, y1, centre.z};
  quad_facing_out(mesh, front_low_l, ridge_l, ridge_r, front_low_r, inside, colour);
  quad_facing_out(mesh, back_low_l, ridge_l, ridge_r, back_low_r, inside, colour);
  triangle_facing_out(mesh, front_low_l, back_low_l, ridge_l, inside, colour);
  triangle_facing_out(mesh, front_low_r, back_low_r, ridge_r, inside, colour);
  quad_facing_out(mesh, front_low_l, back_low_l, back_low_r, front_low_r, inside + glm::vec3(0, 10, 0), colour);
}

void add_ground_quad(Mesh& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour) {
  // The inner point lies one unit below, so the quad faces up even if x0 and x1 are swapped.
  quad_facing_out(mesh, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {(x0 + x1) * 0.5f, y - 1, (z0 + z1) * 0.5f},
                  colour);
}

// first_y is the height of the lowest row's middle in mesh space, not measured from centre, whose
// y is unused. The tower's 9 rows from 3.5 in steps of 2.6 end at 24.3, under its 26 top.
void add_window_rows(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, float first_y, float row_step,
                     int rows, int columns, const glm::vec2& pane, const glm::vec4& colour) {
  const glm::vec3 h = size * 0.5f;
  for (int row = 0; row < rows; ++row) {
    const float y = first_y + row_step * static_cast<float>(row);
    for (int column = 0; column < columns; ++column) {
      // The middle of the column's equal share of the wall, from -0.5 to 0.5: four columns give
      // -0.375, -0.125, 0.125 and 0.375.
      const float f = (static_cast<float>(column) + 0.5f) / static_cast<float>(columns) - 0.5f;
      const float px = pane.x * 0.5f, py = pane.y * 0.5f;
      // Front and back walls (z), then the two sides (x).
      for (float side : {-1.0f, 1.0f}) {
        const float z = centre.z + side * (h.z + kPaneLift), x = centre.x + f * size.x;
        quad_facing_out(mesh, {x - px, y - py, z}, {x - px, y + py, z}, {x + px, y + py, z}, {x + px, y - py, z},
                        {x, y, centre.z}, colour);
        const float xs = centre.x + side * (h.x + kPaneLift), zs = centre.z + f * size.z;
        quad_facing_out(mesh, {xs, y - py, zs - px}, {xs, y + py, zs - px}, {xs, y + py, zs + px},
                        {xs, y - py, zs + px}, {centre.x, y, zs}, colour);
      }
    }
  }
}

}  // namespace wy::models
