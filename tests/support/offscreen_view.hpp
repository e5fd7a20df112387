#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"

namespace wy {

struct Rgb {
  float r, g, b;
};

// A frame read back from the view.
struct Picture {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> pixels;

  // x, y from the bottom-left, as the canvas counts; 0 … 1 a channel.
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(size.y - 1 - y) * size.x + x) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
  }
};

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

  Picture draw(Engine& engine, const glm::ivec2& size) {
    renderer->render(engine, size);
    return {size, renderer->read_pixels(size)};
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
