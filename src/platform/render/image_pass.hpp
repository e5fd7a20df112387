#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl.hpp"
#include "platform/render/shader_program.hpp"

namespace wy {

class Engine;
class Panel;
struct Sprite;

// Draws a canvas layer's pictures: the veil with which a panel dims what lies behind it, and the
// live images and bars of that layer (see layer_of), in creation order. Sprites are uploaded
// once each and kept.
class ImagePass {
 public:
  ImagePass();
  ImagePass(const ImagePass&) = delete;
  ImagePass& operator=(const ImagePass&) = delete;
  ~ImagePass();

  // Each returns the draw calls it made.
  int draw_veil(const Panel& panel, const glm::ivec2& size);
  int draw(Engine& engine, const glm::ivec2& size, const Panel* layer);

 private:
  void begin(const glm::ivec2& size);
  void end();
  // A box in screen pixels from the bottom-left, turned by angle (radians) about pivot (pixels).
  void draw_box(const glm::vec2& min, const glm::vec2& extent, const glm::vec2& pivot, float angle, float radius,
                const glm::vec4& colour, GLuint texture);
  GLuint texture(const std::shared_ptr<const Sprite>& sprite);

  ShaderProgram program_;
  GLuint vertex_array_ = 0;  // empty: the shader makes the corners
  GLuint white_ = 0;         // for plain boxes
  std::unordered_map<std::uint64_t, GLuint> textures_;
};

}  // namespace wy
