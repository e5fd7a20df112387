#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/mesh/mesh.hpp"
#include "platform/render/gl.hpp"

namespace wy {

// The meshes uploaded to the GPU, keyed by mesh id. A mesh whose last owner let go (an
// explosion's fragments, a removed scene's models) is freed at the next sweep.
class MeshCache {
 public:
  // Per-instance attributes the mesh shader reads after the vertex ones.
  static constexpr GLuint kModelAttribute = 3;  // four columns: 3 … 6
  static constexpr GLuint kTintAttribute = 7;

  struct GpuMesh {
    GLuint vertex_array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei index_count = 0;
    std::weak_ptr<const Mesh> source;
  };

  MeshCache() = default;
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;
  ~MeshCache();

  const GpuMesh& get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the meshes whose last owner let go.
  void sweep();

 private:
  static void release(GpuMesh& gpu);
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace wy
