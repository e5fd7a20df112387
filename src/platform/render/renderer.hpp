#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/button_pass.hpp"
#include "platform/render/image_pass.hpp"
#include "platform/render/joystick_pass.hpp"
#include "platform/render/mesh_cache.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/render/veil.hpp"

namespace wy {

class Engine;
class Camera;
class MeshExplosion;

// What the last frame cost: draw calls (the canvas's among them) and the instances they drew.
struct FrameStats {
  int draw_calls = 0;
  int ui_draw_calls = 0;
  int instances = 0;
};

// Draws the active scene from its main camera, in a current GL ES 3.0 context:
//   opaque meshes (one instanced draw per mesh), the sky behind them, the transparent pass
//   (see-through buildings, fading fragments, blob shadows) back to front, then the canvas in
//   layers: the screen's own (the on-screen joystick, images and bars, buttons, texts), then each
//   live panel's. Every layer, the world among them, is drawn under the veil of the panels above
//   it (see Veil), so a panel dims what lies behind it at no cost in pixels.
// Every object's look comes from its MeshRenderer; a material's colour tints the instance, so
// material swaps and colour changes made by scripts show on the next frame. An explosion's
// fragments are instances of one shared triangle, placed by their matrices.
class Renderer {
 public:
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // The six planes of the view volume, pointing inward.
  using Planes = std::array<glm::vec4, 6>;

  void render(Engine& engine, const glm::ivec2& size);
  const FrameStats& stats() const { return stats_; }
  // The frame's pixels, RGBA, top row first.
  std::vector<std::uint8_t> read_pixels(const glm::ivec2& size) const;

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
  };
  struct Batch {
    std::shared_ptr<const Mesh> mesh;
    std::vector<Instance> instances;
    std::vector<float> distances;  // from the eye, for sorting
    float nearest = 0.0f;
    float farthest = 0.0f;
    float size = 0.0f;  // the mesh's own diagonal
  };

  void collect(Engine& engine, const glm::mat4& view_projection, const glm::vec3& eye);
  void add_fragments(const MeshExplosion& explosion, const glm::mat4& world, const Planes& planes,
                     const glm::vec3& eye);
  void add_instance(std::vector<Batch>& batches, std::unordered_map<std::uint64_t, std::size_t>& index,
                    const std::shared_ptr<const Mesh>& mesh, const Instance& instance, float distance);
  void sort_opaque();
  void sort_transparent();
  // Puts the batch's instances (and their distances) in the order before gives.
  template <class Before>
  void sort_instances(Batch& batch, Before before);
  void upload_instances();
  void draw_batches(const std::vector<Batch>& batches, std::size_t& first_instance);
  void draw_sky(Engine& engine, const glm::mat4& view_projection, const Veil& veil);

  MeshCache meshes_;
  ShaderProgram mesh_program_;
  ShaderProgram sky_program_;
  JoystickPass joystick_;
  ImagePass images_;
  ButtonPass buttons_;
  TextPass text_;
  GLuint instance_buffer_ = 0;
  GLuint sky_vertex_array_ = 0;
  std::shared_ptr<const Mesh> blob_;

  std::vector<Batch> opaque_;
  std::vector<Batch> transparent_;
  std::unordered_map<std::uint64_t, std::size_t> opaque_index_;
  std::unordered_map<std::uint64_t, std::size_t> transparent_index_;
  std::vector<Instance> upload_;
  std::vector<std::size_t> order_;
  std::vector<Instance> sorted_instances_;
  std::vector<float> sorted_distances_;
  FrameStats stats_;
};

}  // namespace wy
