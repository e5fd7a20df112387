#include "platform/render/gl.hpp"

#include <SDL.h>

namespace wy::gl {

#define WY_GL_DEFINE(type, name) type name = nullptr;
WY_GL_FUNCTIONS(WY_GL_DEFINE)
#undef WY_GL_DEFINE

bool load(const char** missing) {
  // The type names a function pointer type inside reinterpret_cast<>, where it cannot be bracketed.
  // NOLINTBEGIN(bugprone-macro-parentheses)
#define WY_GL_LOAD(type, name)                                      \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (name == nullptr) {                                            \
    *missing = "gl" #name;                                          \
    return false;                                                   \
  }
  // NOLINTEND(bugprone-macro-parentheses)
  WY_GL_FUNCTIONS(WY_GL_LOAD)
#undef WY_GL_LOAD
  return true;
}

}  // namespace wy::gl
