/*
 * Routes SDL's text and key events to the focused input field and switches SDL's text input on and
 * off with the focus. Both handle and follow_focus look the field up afresh on each call, so no
 * pointer to it is kept in between. Only active_ lasts: it records whether text input was started
 * here.
 */
#include "platform/input/text_input.hpp"

#include <string>

#include <SDL.h>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"

namespace wy {
namespace {

void copy(const InputField& field) {
  // With nothing selected the clipboard keeps what it had, rather than being overwritten with an
  // empty string.
  if (const std::string selected = field.selected_text(); !selected.empty()) SDL_SetClipboardText(selected.c_str());
}

void paste(InputField& field) {
  char* clipboard = SDL_GetClipboardText();
  if (clipboard == nullptr) return;
  field.insert(clipboard);  // the field keeps only what it may hold
  // SDL_GetClipboardText hands over a buffer that the caller has to release with SDL_free.
  SDL_free(clipboard);
}

// An editing key; false for a key the field leaves to the game (F11).
bool press(InputField& field, const SDL_Keysym& key) {
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (key.sym) {
    case SDLK_BACKSPACE:
      field.erase_backward();
      break;
    case SDLK_DELETE:
      field.erase_forward();
      break;
    case SDLK_LEFT:
      field.move_caret(-1, shift);
      break;
    case SDLK_RIGHT:
      field.move_caret(1, shift);
      break;
    case SDLK_HOME:
    case SDLK_UP:
      field.move_caret_home(shift);
      break;
    case SDLK_END:
    case SDLK_DOWN:
      field.move_caret_end(shift);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      field.blur();
      break;
    case SDLK_F11:
      return false;
    default:
      // Plain letters arrive as SDL_TEXTINPUT, so inserting them here would type them twice. They
      // still count as the field's, which keeps them from the game.
      if (!command) break;
      if (key.sym == SDLK_a) field.select_all();
      if (key.sym == SDLK_c || key.sym == SDLK_x) copy(field);
      if (key.sym == SDLK_x) field.erase_backward();
      if (key.sym == SDLK_v) paste(field);
      break;
  }
  return true;
}

}  // namespace

TextInput::TextInput() { SDL_StopTextInput(); }

TextInput::~TextInput() {
  if (active_) SDL_StopTextInput();
}

bool TextInput::handle(const SDL_Event& event, Engine& engine) {
  InputField* field = focused_input_field(engine);
  if (field == nullptr) return false;
  switch (event.type) {
    case SDL_TEXTINPUT:
      field->insert(event.text.text);
      return true;
    case SDL_TEXTEDITING:  // a composition under way: its text comes as SDL_TEXTINPUT
      return true;
    case SDL_KEYDOWN:
      return press(*field, event.key.keysym);
    case SDL_KEYUP:
      // Matches press: the game gets both the press and the release of F11, and neither for the
      // other keys.
      return event.key.keysym.sym != SDLK_F11;
    default:
      return false;
  }
}

void TextInput::follow_focus(Engine& engine, const glm::ivec2& screen) {
  const InputField* field = focused_input_field(engine);
  if (field == nullptr) {
    if (active_) SDL_StopTextInput();
    active_ = false;
    return;
  }
  if (active_) return;
  if (const Canvas* canvas = field->object().get_in_parents<Canvas>()) {
    const CanvasFrame frame = canvas_frame(*canvas, screen);
    const CanvasBox box = canvas_box(*field, frame);
    // SDL measures from the top-left, the canvas from the bottom-left, so the box's upper edge
    // gives y. With a screen 1080 high, a scale of 2 and a box from y 100 to 140, the rectangle
    // starts at 1080 - 280 = 800 and is 80 high.
    SDL_Rect rect{static_cast<int>(box.min.x * frame.scale), static_cast<int>(screen.y - box.max.y * frame.scale),
                  static_cast<int>((box.max.x - box.min.x) * frame.scale),
                  static_cast<int>((box.max.y - box.min.y) * frame.scale)};
    SDL_SetTextInputRect(&rect);
  }
  SDL_StartTextInput();
  active_ = true;
}

}  // namespace wy
