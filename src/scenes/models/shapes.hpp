#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/mesh/mesh.hpp"

// Low-poly parts the procedural models are assembled from; each is appended to a mesh.
namespace wy::models {

// A quad or a triangle whose normal faces away from inside, whichever way round its corners come.
void quad_facing_out(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec3& inside, const glm::vec4& colour);
void triangle_facing_out(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         const glm::vec3& inside, const glm::vec4& colour);

void add_box(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour);
// Some faces of a box, for a box of which the others never show (a kerb's top is drawn apart,
// the ends of a wall's stripes touch); never its bottom.
struct BoxFaces {
  bool minus_z = true, plus_x = true, plus_z = true, minus_x = true, top = false;
};
void add_box_faces(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour,
                   const BoxFaces& faces);
// A closed cylinder along x: a wheel, an axle.
void add_cylinder_x(Mesh& mesh, float radius, float length, const glm::vec3& centre, const glm::vec4& colour,
                    int segments = 12);
// A low-poly ball: rings of quads from pole to pole along y, flat-shaded.
void add_ball(Mesh& mesh, float radius, const glm::vec3& centre, const glm::vec4& colour, int segments = 10,
              int rings = 6);
// A flat plate: the convex outline (in x and y, in order around it) pushed thickness deep along z
// about centre_z.
void add_plate_xy(Mesh& mesh, const std::vector<glm::vec2>& outline, float centre_z, float thickness,
                  const glm::vec4& colour);
// A four-sided spike from a square base of half-width half around base, pointing along tip - base.
void add_spike(Mesh& mesh, const glm::vec3& base, const glm::vec3& tip, float half, const glm::vec4& colour);
// A gable roof over a footprint of size.x by size.z, its ridge along x, height size.y, base at centre.y.
void add_gable_roof(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, const glm::vec4& colour);
// A flat rectangle on the ground (y up) from low to high corners in x and z.
void add_ground_quad(Mesh& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour);
// Window panes on the four walls of a box of size around centre: rows from first_y upward every
// row_step, columns spread evenly; each pane stands a little off its wall.
void add_window_rows(Mesh& mesh, const glm::vec3& size, const glm::vec3& centre, float first_y, float row_step,
                     int rows, int columns, const glm::vec2& pane, const glm::vec4& colour);

}  // namespace wy::models
