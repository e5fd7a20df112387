/*
 * Turns SDL events into going back, toggling the pause menu and pausing around lost focus. Losing
 * focus opens the scene's pause menu or, in a scene without one, pauses the engine and notes that,
 * so regaining focus undoes only a pause made here.
 */
#include "platform/input/pause_inputs.hpp"

#include <SDL.h>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas_pointers.hpp"
#include "platform/ui/pause_menu.hpp"

namespace wy {
namespace {

// A held key sends repeated SDL_KEYDOWN events; counting only the first keeps the menu from
// opening and closing while the key stays down.
bool is_back_press(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0)
    return event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK;
  return event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
}

bool is_start_press(const SDL_Event& event) {
  return event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
}

}  // namespace

void PauseInputs::handle(const SDL_Event& event, Engine& engine) {
  if (is_back_press(event)) press_back(engine);
  if (is_start_press(event)) toggle_pause_menu(engine);
  if (event.type == SDL_APP_WILLENTERBACKGROUND) lose_focus(engine);
  if (event.type == SDL_APP_DIDENTERFOREGROUND) regain_focus(engine);
  if (event.type != SDL_WINDOWEVENT) return;
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lose_focus(engine);
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) regain_focus(engine);
}

void PauseInputs::lose_focus(Engine& engine) {
  away_ = true;
  if (PauseMenu* menu = pause_menu(engine)) {
    // Leaving an open menu alone makes a second loss harmless, such as a window event followed by
    // SDL_APP_WILLENTERBACKGROUND.
    if (!menu->pause_menu_open()) menu->open_pause_menu();
  } else if (!engine.paused_by_player()) {  // an ad's hold may end while the window is away
    engine.set_paused(true);
    paused_while_away_ = true;
  }
}

void PauseInputs::regain_focus(Engine& engine) {
  away_ = false;
  if (paused_while_away_) engine.set_paused(false);
  paused_while_away_ = false;
}

}  // namespace wy
