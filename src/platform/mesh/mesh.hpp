#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace wy {

// Triangle mesh data in the object's own axes: what the procedural models build, what the
// renderer uploads and what the explosion effect breaks apart. Plain data, so it exists
// headless. Vertex colours multiply the material's colour, so one material can cover a
// whole many-coloured building.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      // outward; draw both windings or cull by these
  std::vector<glm::vec4> colours;      // empty: white
  std::vector<std::uint32_t> indices;  // three per triangle

  // A number unique to this mesh for the life of the process: caches key on it.
  std::uint64_t id() const { return id_; }

  std::size_t triangle_count() const { return indices.size() / 3; }
  // The axis-aligned box around every vertex; zero size for an empty mesh.
  glm::vec3 bounds_min() const;
  glm::vec3 bounds_max() const;

  // Appends another mesh, moved by offset, with its vertices tinted by colour.
  void append(const Mesh& part, const glm::vec3& offset, const glm::vec4& colour);

  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

 private:
  std::uint64_t id_;
};

// The built-in primitives, made once and shared: a unit cube centred on the origin, and a
// capsule of height 2 and radius 0.5 along y.
std::shared_ptr<const Mesh> cube_mesh();
std::shared_ptr<const Mesh> capsule_mesh();

// Flat faces for building meshes by hand: a quad a, b, c, d or a triangle a, b, c, listed so
// that cross(c - a, b - a) points out of the solid (clockwise seen from outside).
void add_quad(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec4& colour);
void add_triangle(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour);

// A box of the given size centred on centre, flat-shaded (each face its own vertices).
Mesh make_box(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f),
              const glm::vec4& colour = glm::vec4(1.0f));

}  // namespace wy
