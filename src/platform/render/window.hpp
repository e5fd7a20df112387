#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace wy {

struct WindowSettings {
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool hidden = false;  // offscreen runs: screenshots and the benchmark
  bool vsync = true;
};

// An SDL window with an OpenGL ES 3.0 context made current and its functions loaded. Needs
// SDL's video subsystem started.
class Window {
 public:
  // Null, with the reason in error, when the window or its context cannot be made.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  SDL_Window* sdl() const { return window_; }
  glm::ivec2 drawable_size() const;
  void present();
  void toggle_fullscreen();

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_;
  void* context_;
};

}  // namespace wy
