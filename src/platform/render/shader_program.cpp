/*
 * Builds a GL program from two GLSL sources, turning a failed compile or link into an exception
 * that carries the driver's log. The constructor compiles both stages, links them and keeps just
 * the program, which the destructor deletes.
 */
#include "platform/render/shader_program.hpp"

#include <stdexcept>

namespace wy {
namespace {

GLuint compile(GLenum stage, const char* source) {
  const GLuint shader = gl::CreateShader(stage);
  gl::ShaderSource(shader, 1, &source, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    gl::DeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertex_source, const char* fragment_source) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source);
  GLuint fragment = 0;
  try {
    fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
  } catch (...) {
    // The fragment stage failed, so no program exists yet to take the vertex shader; it is freed
    // here before the error travels on.
    gl::DeleteShader(vertex);
    throw;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vertex);
  gl::AttachShader(program_, fragment);
  gl::LinkProgram(program_);
  gl::DeleteShader(vertex);
  gl::DeleteShader(fragment);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    // A throwing constructor never reaches the destructor, so the program is deleted by hand,
    // after its log is read.
    gl::DeleteProgram(program_);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
}

ShaderProgram::~ShaderProgram() { gl::DeleteProgram(program_); }

}  // namespace wy
