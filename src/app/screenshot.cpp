/*
 * Plays a scene for a number of frames without a visible window and saves the final picture.
 * Frames advance the engine only; the renderer draws once, after the last. Setup and teardown are
 * nested: SDL video surrounds the window, and the window surrounds the renderer and the session.
 */
#include "app/screenshot.hpp"

#include <SDL.h>
#include <stb_image_write.h>

#include "app/game_session.hpp"
#include "app/headless_run.hpp"
#include "app/match_series.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"

namespace wy::app {
namespace {

constexpr int kDefaultFrames = 60;

}  // namespace

int run_screenshot(const Options& options, std::ostream& out, std::ostream& err) {
  // SDL reads this hint when video starts, so it must be set before the init call.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    err << "wreckyard: cannot start SDL's offscreen video: " << SDL_GetError() << "\n";
    return 1;
  }
  // This block ends the window's life before SDL's video is shut down below.
  int status = 0;
  {
    const Resolution resolution = options.resolution.value_or(Resolution{});
    WindowSettings settings;
    settings.size = {resolution.width, resolution.height};
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::open(settings, error);
    if (!window) {
      err << "wreckyard: " << error << "\n";
      status = 1;
    } else {
      // Returning from the lambda destroys the session and then the renderer while the window is
      // still open, on every exit path.
      status = [&] {
        Renderer renderer;
        GameSession session(options, GameSession::FreshDataFolder{});
        const glm::ivec2 size = settings.size;
        screen_size() = size;  // before the scene loads: the arena sets its arrows' inset for it
        if (!session.load_first_scene(options)) return 2;
        Engine& engine = session.engine();
        // With --frames 0 the loop is skipped and the scene is drawn as loaded.
        for (int i = 0; i < options.frames.value_or(kDefaultFrames); ++i) {
          if (options.autopilot) play_along(engine);  // as headless matches do: into a match, on to the results
          engine.run_frame();
        }
        renderer.render(engine, size);
        gl::Finish();
        const std::vector<std::uint8_t> pixels = renderer.read_pixels(size);
        // Pixels are four bytes each, so a row 1280 wide has a stride of 5120 bytes. The call
        // returns 0 when writing fails.
        if (stbi_write_png(options.screenshot->c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) == 0) {
          err << "wreckyard: cannot write " << *options.screenshot << "\n";
          return 1;
        }
        out << "wrote " << *options.screenshot << " (" << size.x << "x" << size.y << ", frame " << engine.time().frame
            << ", " << renderer.stats().draw_calls << " draw calls)\n";
        return 0;
      }();
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  return status;
}

}  // namespace wy::app
