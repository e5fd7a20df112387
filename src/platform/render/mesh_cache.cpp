/*
 * Uploads each mesh on its first get() as one interleaved vertex buffer, an index buffer and a
 * vertex array that ties them together, and hands back the same entry from then on. Entries hold
 * the mesh weakly, so sweep() can tell when it is gone and delete the GL objects.
 */
#include "platform/render/mesh_cache.hpp"

#include <vector>

namespace wy {
namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 colour;
};

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [id, gpu] : meshes_) release(gpu);
}

void MeshCache::release(GpuMesh& gpu) {
  gl::DeleteVertexArrays(1, &gpu.vertex_array);
  gl::DeleteBuffers(1, &gpu.vertices);
  gl::DeleteBuffers(1, &gpu.indices);
}

const MeshCache::GpuMesh& MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  auto [it, made] = meshes_.try_emplace(mesh->id());
  // Entries of an unordered_map stay put as it grows, so the reference holds until sweep() erases
  // the entry.
  GpuMesh& gpu = it->second;
  if (!made) return gpu;

  std::vector<Vertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh->positions[i];
    // Normals and colours may be shorter than positions or empty; the gaps become straight up and
    // white.
    vertices[i].normal = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    vertices[i].colour = i < mesh->colours.size() ? mesh->colours[i] : glm::vec4(1.0f);
  }
  gpu.source = mesh;
  gpu.index_count = static_cast<GLsizei>(mesh->indices.size());
  gl::GenVertexArrays(1, &gpu.vertex_array);
  gl::BindVertexArray(gpu.vertex_array);
  gl::GenBuffers(1, &gpu.vertices);
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
  gl::GenBuffers(1, &gpu.indices);
  // This binding is stored in the vertex array, so that one must still be bound here.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  // Enabled here but given no pointers: Renderer::draw_batches() sets those for each batch.
  // Divisor 1 advances them per instance, not per vertex.
  for (GLuint a = kModelAttribute; a <= kTintAttribute; ++a) {
    gl::EnableVertexAttribArray(a);
    gl::VertexAttribDivisor(a, 1);
  }
  gl::BindVertexArray(0);
  return gpu;
}

void MeshCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wy
