#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/veil.hpp"

namespace wy {

class Engine;
class Panel;
struct Sprite;

// Draws a canvas layer's pictures: the live images and bars of that layer (see layer_of), in
// creation order, under the veil of the panels above it. Sprites are uploaded once each and kept.
// An image on a placed button's own object is that button's picture: it is drawn over the
// button's face, the others under the buttons.
class ImagePass {
 public:
  enum class Pictures { UnderButtons, OnButtons };

  ImagePass();
  ImagePass(const ImagePass&) = delete;
  ImagePass& operator=(const ImagePass&) = delete;
  ~ImagePass();

  // Returns the draw calls it made.
  int draw(Engine& engine, const glm::ivec2& size, const Panel* layer, const Veil& veil, Pictures pictures);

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
