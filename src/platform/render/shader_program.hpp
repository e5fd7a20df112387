#pragma once

#include <string>

#include "platform/render/gl.hpp"

namespace wy {

// A linked GLSL ES 3.00 program. Throws std::runtime_error with the driver's log when a stage
// does not compile or the program does not link.
class ShaderProgram {
 public:
  ShaderProgram(const char* vertex_source, const char* fragment_source);
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  void use() const { gl::UseProgram(program_); }
  GLint uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

// The fragment stage of passes whose vertices carry their finished colour: it only copies it,
// which keeps the software renderer's per-pixel work to a minimum.
inline constexpr const char* kVertexColourFragment = R"(#version 300 es
precision mediump float;
in vec4 v_colour;
out vec4 o_colour;
void main() {
  o_colour = v_colour;
}
)";

}  // namespace wy
