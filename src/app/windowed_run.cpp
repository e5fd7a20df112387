#include "app/windowed_run.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "app/game_session.hpp"
#include "match/results_table.hpp"
#include "match/stored_keys.hpp"
#include "menus/main_menu.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/input/input.hpp"
#include "platform/input/pause_inputs.hpp"
#include "platform/input/text_input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/services/desktop_device.hpp"
#include "platform/services/house_ads.hpp"
#include "platform/services/local_games_service.hpp"
#include "platform/services/test_store.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_pointers.hpp"
#include "platform/ui/joystick.hpp"

namespace wy::app {
namespace {

class SdlVideo {
 public:
  SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {}
  ~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    SDL_Quit();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// Holds each frame to at least 1 / rate seconds: a coarse sleep, then a short spin.
void wait_for_frame_end(Uint64 frame_start, int rate) {
  if (rate <= 0) return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 end = frame_start + frequency / static_cast<Uint64>(rate);
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= end) return;
    const Uint64 left_ms = (end - now) * 1000 / frequency;
    if (left_ms > 1) SDL_Delay(static_cast<Uint32>(left_ms - 1));
  }
}

// Enter or Space stands for the one button on the screen, when there is just one.
void press_only_button(Engine& engine, const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key != SDLK_RETURN && key != SDLK_KP_ENTER && key != SDLK_SPACE) return;
  if (Button* button = only_pressable_button(engine); button != nullptr) button->click();
}

// The desktop's own ads, leaderboard and test store in place of the scripted ones of headless runs.
void install_desktop_services(const GameSession& session, HouseAds::Clock screen_clock) {
  install_advertising(std::make_unique<HouseAds>(std::move(screen_clock)));
  install_purchasing(std::make_unique<TestStore>());
  LocalGamesService::Setup games{session.data_dir(),
                                 leads::leaderboard_top_score,
                                 [] { return Engine::current().settings().get_string(names::keys::Playername); },
                                 {}};
  install_games_service(std::make_unique<LocalGamesService>(std::move(games), posix_file_system()));
}

}  // namespace

std::optional<int> run_windowed(const Options& options, std::ostream& out, std::ostream& err) {
  // The window's class is the installed menu entry's name, so desktops show its icon and name
  // on the running game. SDL reads it from the environment when video starts; one set there
  // already stays.
  constexpr const char* kDesktopId = "example.wreckyard.Wreckyard";
  ::setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  SdlVideo video;
  if (!video.ok()) {
    out << "wreckyard: no display (" << SDL_GetError() << ")\n";
    return std::nullopt;
  }
  // Without a display SDL may fall back to a driver that shows nothing; play headless then,
  // unless that driver was asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    out << "wreckyard: no display (only SDL's " << driver << " video driver)\n";
    return std::nullopt;
  }
  const Resolution resolution = options.resolution.value_or(Resolution{});
  WindowSettings settings;
  settings.size = {resolution.width, resolution.height};
  settings.fullscreen = options.fullscreen;
  std::string error;
  std::unique_ptr<Window> window = Window::open(settings, error);
  if (!window) {
    err << "wreckyard: " << error << "\n";
    return std::nullopt;
  }

  // A driver that makes a context but cannot build the shaders gives no picture either.
  std::optional<Renderer> renderer;
  try {
    renderer.emplace();
  } catch (const std::runtime_error& e) {
    err << "wreckyard: cannot draw: " << e.what() << "\n";
    return std::nullopt;
  }
  Input input;
  VoiceMixer mixer;
  AudioDevice audio(mixer);
  GameSession session(options);
  if (!audio.problem().empty()) session.engine().log().warn(audio.problem());
  // The desktop opens the menu's web pages and rumbles controllers; headless runs record them.
  install_device(std::make_unique<DesktopDevice>(
      std::vector<std::string>{MenuManager::kStorePage, MenuManager::kMakersGames, MenuManager::kPrivacyPolicy},
      [&input] { input.rumble(); }));
  const struct DeviceUninstaller {
    ~DeviceUninstaller() { install_device(nullptr); }  // before input goes
  } device_uninstaller;
  screen_size() = window->drawable_size();  // the arena sets its arrows' inset for it
  // A video's countdown runs on the seconds the window is seen, so one left playing while the
  // player is away earns nothing meanwhile.
  double seen_seconds = 0.0;
  install_desktop_services(session, [&seen_seconds] { return seen_seconds; });
  const struct AdsUninstaller {
    ~AdsUninstaller() { install_advertising(nullptr); }  // its clock goes with this run
  } ads_uninstaller;
  if (!session.load_first_scene(options)) return 2;
  Engine& engine = session.engine();

  PauseInputs pause_inputs;
  TextInput text_input;
  CanvasPointers pointers;
  glm::vec2 last_stick{0.0f};
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 previous = 0;
  bool quit = false;
  while (!quit && !engine.quit_requested()) {
    const Uint64 frame_start = SDL_GetPerformanceCounter();
    glm::ivec2 window_points{0, 0};
    SDL_GetWindowSize(window->sdl(), &window_points.x, &window_points.y);
    const glm::ivec2 drawable = window->drawable_size();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
        window->toggle_fullscreen();
      if (text_input.handle(event, engine)) continue;  // the focused name field's keys
      pause_inputs.handle(event, engine);
      press_only_button(engine, event);
      input.handle(event, window_points, drawable);
    }
    deliver(input.take_pointer_events(), pointers, engine, drawable);
    text_input.follow_focus(engine, drawable);
    if (const glm::vec2 stick = input.stick(); stick != last_stick) {
      axis_stick::feed(stick);
      last_stick = stick;
    }

    const int rate = engine.time().target_frame_rate > 0 ? engine.time().target_frame_rate : GameTime::kPhysicsRate;
    const double dt = previous == 0 ? 1.0 / rate : static_cast<double>(frame_start - previous) / frequency;
    previous = frame_start;
    if (!pause_inputs.away()) seen_seconds += dt;
    // The frame's scripts see the screen it is drawn on.
    screen_size() = drawable;
    engine.run_frame(dt);
    // A paused match and a window that is away are silent; the global audio pause is the game's
    // and stays as it is.
    mixer.set_window_paused(pause_inputs.away() || engine.paused());
    audio.update(engine);

    renderer->render(engine, drawable);
    window->present();
    wait_for_frame_end(frame_start, rate);
  }
  engine.settings().flush();
  return 0;
}

}  // namespace wy::app
