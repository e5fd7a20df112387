#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl.hpp"
#include "platform/render/shader_program.hpp"

namespace wy {

class Engine;
class Joystick;
struct CanvasFrame;

// Where a joystick's base disc is drawn, in screen pixels from the bottom-left.
struct JoystickDisc {
  glm::vec2 centre{0.0f};
  float radius = 0.0f;
};
JoystickDisc joystick_disc(const Joystick& joystick, const CanvasFrame& frame);

// Draws each live on-screen joystick of a live canvas where it acts: a translucent base disc
// with a light rim around the spot it moves from, and the knob where the stick is, brighter
// while a finger holds it; a thin dark line rings the rim and the knob, so both show over snow. The discs' edges fade
// over a pixel, so they need no multisampling.
class JoystickPass {
 public:
  JoystickPass();
  JoystickPass(const JoystickPass&) = delete;
  JoystickPass& operator=(const JoystickPass&) = delete;
  ~JoystickPass();

  // Returns the draw calls it made.
  int draw(Engine& engine, const glm::ivec2& size);

  struct Vertex {
    glm::vec2 position;  // pixels from the bottom-left
    glm::vec4 colour;
  };

 private:
  ShaderProgram program_;
  GLuint vertex_array_ = 0;
  GLuint buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace wy
