#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace wy {

// A press, drag or release of the mouse or of one finger, in screen pixels from the bottom-left
// (the drawable's pixels, as the renderer and the UI use them).
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  std::int64_t pointer;  // kMouse, or the finger's id
  glm::vec2 position;
  static constexpr std::int64_t kMouse = -1;
};

// Turns SDL's input events into what the game reads: pointer events for the on-screen UI, and
// a stick from the keyboard (arrows and WASD) or a game controller's left stick. Mouse events
// that SDL makes up from touches are dropped, so a tap counts once, and so are fingers at
// positions that are not numbers.
class Input {
 public:
  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input();

  // window: the window's size in SDL's points; drawable: its size in pixels.
  void handle(const SDL_Event& event, const glm::ivec2& window, const glm::ivec2& drawable);
  // The pointer events since the last call, in order.
  std::vector<PointerEvent> take_pointer_events();
  // The second joystick's deflection: the held arrows or WASD keys, else the first game
  // controller's left stick (x to the right, y forward).
  glm::vec2 stick() const;
  // Every connected game controller shakes for a moment: the desktop's vibration.
  void rumble();

 private:
  void open_controller(int device_index);
  void close_controller(std::int32_t instance_id);

  std::vector<_SDL_GameController*> controllers_;
  std::vector<PointerEvent> pointer_events_;
  bool mouse_down_ = false;
};

class Engine;
class CanvasPointers;

// Hands pointer events, in order, to the canvases' buttons and joystick on a screen of that
// many pixels.
void deliver(const std::vector<PointerEvent>& events, CanvasPointers& pointers, Engine& engine,
             const glm::ivec2& screen);

}  // namespace wy
