#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/veil.hpp"

namespace wy {

class Engine;
class Panel;

// Draws each live, placed button of a live canvas as a rounded, toy-like key: a dark rim that
// is also its lip below, and the face in the button's colour, a little lighter at the top. A
// pressed button's face sinks onto its lip and darkens. Labels are texts, drawn after this.
class ButtonPass {
 public:
  ButtonPass();
  ButtonPass(const ButtonPass&) = delete;
  ButtonPass& operator=(const ButtonPass&) = delete;
  ~ButtonPass();

  // The buttons of one layer of the canvas (see layer_of), under the veil of the panels above
  // it; returns the draw calls it made.
  int draw(Engine& engine, const glm::ivec2& size, const Panel* layer, const Veil& veil);

 private:
  // A rounded box in screen pixels from the bottom-left, its colour blending from bottom to top.
  void draw_box(const glm::vec2& min, const glm::vec2& max, float radius, const glm::vec4& bottom,
                const glm::vec4& top);

  ShaderProgram program_;
  GLuint vertex_array_ = 0;  // empty: the shader makes the corners
};

}  // namespace wy
