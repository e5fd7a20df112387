#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/ref.hpp"

namespace wy {

class Engine;
class Button;
class InputField;
class Joystick;

// The live button that a pointer at a screen point (pixels from the bottom-left of a screen of
// that size) lands on: placed, live, on a live canvas and on the topmost live panel if one shows
// (top_panel); the one drawn last where buttons overlap.
Button* button_at(const Engine& engine, const glm::vec2& point, const glm::ivec2& screen);

// The live, placed input field under that point, on the topmost live panel if one shows.
InputField* input_field_at(const Engine& engine, const glm::vec2& point, const glm::ivec2& screen);

// The one button a player can see and press, when there is exactly one (a key stands for it).
Button* only_pressable_button(const Engine& engine);

// The button that answers the back key among those a player can press now: on the topmost
// live panel if one shows, else on the screen's own layer; the one drawn last if several do.
Button* back_button(const Engine& engine);

// The back key (Escape, a phone's back button, a controller's B): it presses back_button as a
// tap would; without one, in a scene with a pause menu (a match) it opens or closes that menu.
// Elsewhere it does nothing.
void press_back(Engine& engine);

// Routes the presses, drags and releases of the mouse and of fingers to the canvases' input
// fields, buttons and the on-screen joystick. A press on a field gives it the keyboard's focus;
// any other press takes the focus from the field that had it. A press that lands on a button is that button's: it
// clicks when the same pointer lets go over it, shows pressed while over it, and never reaches the joystick. Any other
// press goes to the first live joystick, which then follows that one pointer, unless a panel shows.
class CanvasPointers {
 public:
  // Points in screen pixels from the bottom-left, on a screen of that many pixels.
  void down(Engine& engine, std::int64_t pointer, const glm::vec2& point, const glm::ivec2& screen);
  void move(Engine& engine, std::int64_t pointer, const glm::vec2& point, const glm::ivec2& screen);
  void up(Engine& engine, std::int64_t pointer, const glm::vec2& point, const glm::ivec2& screen);

 private:
  struct ButtonPress {
    std::int64_t pointer;
    Ref<Button> button;
    bool over = true;
  };
  ButtonPress* button_press(std::int64_t pointer);
  void show_pressed(const Ref<Button>& button);

  std::vector<ButtonPress> button_presses_;
  Ref<Joystick> joystick_;  // while a pointer holds it
  std::int64_t joystick_pointer_ = 0;
};

}  // namespace wy
