#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"

namespace wy {

// A hidden window on SDL's offscreen driver with a renderer in its context: what the render
// tests draw into and read back, with no display or GPU.
struct OffscreenView {
  // Call under ASSERT_NO_FATAL_FAILURE.
  void open(const glm::ivec2& size) {
    setenv("LP_NUM_THREADS", "2", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    WindowSettings settings;
    settings.size = size;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    window = Window::open(settings, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>();
  }

  void close() {
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace wy
