#pragma once

#include <glm/vec2.hpp>

union SDL_Event;

namespace wy {

class Engine;
class InputField;

// The keyboard for the input field that has the focus. SDL's text input runs only while a field
// has it (a phone shows its on-screen keyboard then), and the keys go to the field: typed and
// composed text, backspace and delete, the arrows and home and end (with shift, the selection
// grows), select all, copy, cut and paste through the clipboard; enter or escape ends the edit.
// While a field has the focus its keys are its own: they neither press the screen's one button
// nor open the pause menu.
class TextInput {
 public:
  // Desktop SDL starts text input by itself; the game starts it only for a field.
  TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();

  // True when the event was the focused field's.
  bool handle(const SDL_Event& event, Engine& engine);
  // Starts or stops SDL's text input as a field gained or lost the focus, with the field's box
  // (screen pixels from the bottom-left, on a screen of that size) for the keyboard to keep clear.
  void follow_focus(Engine& engine, const glm::ivec2& screen);

 private:
  bool active_ = false;
};

}  // namespace wy
