/*
 * Gathers mouse, touch and controller input from SDL. handle() turns mouse and finger events into
 * pointer events in drawable pixels, with y counted up from the bottom, and queues them;
 * take_pointer_events() hands the queue over and deliver() replays such a list on the canvas
 * pointers. The stick and the rumble bypass the queue and use the keyboard and the open
 * controllers at the moment of the call. handle() also keeps the controller list current as
 * devices come and go.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include <glm/common.hpp>

#include "platform/ui/canvas_pointers.hpp"
#include "platform/ui/joystick.hpp"

namespace wy {

// Opens the controllers that are already connected; later ones arrive through handle().
Input::Input() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_controller(i);
}

Input::~Input() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void Input::open_controller(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  // SDL may report a device that the constructor has already opened and then returns the same
  // pointer, so the list is checked to hold it once.
  if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
    controllers_.push_back(controller);
}

// Takes SDL's instance id, not the device index that open_controller() takes: the added event
// carries an index, the removed event an id. A device that was not opened as a controller gives
// null and is ignored.
void Input::close_controller(std::int32_t instance_id) {
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance_id);
  if (controller == nullptr) return;
  // Taken off the list before closing, so that stick() and rumble() cannot meet a closed
  // controller.
  std::erase(controllers_, controller);
  SDL_GameControllerClose(controller);
}

void Input::handle(const SDL_Event& event, const glm::ivec2& window, const glm::ivec2& drawable) {
  // SDL's mouse positions are in window points, from the top-left; fingers are 0 … 1.
  const glm::vec2 points_to_pixels = glm::vec2(drawable) / glm::max(glm::vec2(window), glm::vec2(1.0f));
  // With a window of 800 x 600 points and a drawable of 1600 x 1200 pixels, the mouse at (100, 50)
  // becomes (200, 1100).
  auto mouse_at = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * points_to_pixels.x,
                     static_cast<float>(drawable.y) - static_cast<float>(y) * points_to_pixels.y);
  };
  auto finger_at = [&](float x, float y) { return glm::vec2(x * drawable.x, (1.0f - y) * drawable.y); };
  const bool finger_event =
      event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
  // A NaN or infinite coordinate would pass through the scaling into the queue, so the whole event
  // is dropped.
  if (finger_event && !(std::isfinite(event.tfinger.x) && std::isfinite(event.tfinger.y))) return;

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event under this id; taking both would press twice
      // for one finger.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = true;
      pointer_events_.push_back(
          {PointerEvent::Kind::Down, PointerEvent::kMouse, mouse_at(event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, so hovering queues nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
      pointer_events_.push_back(
          {PointerEvent::Kind::Move, PointerEvent::kMouse, mouse_at(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      // A release without a press accepted here is dropped, so a mouse Up in the queue has had its
      // Down.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouse_down_) break;
      mouse_down_ = false;
      pointer_events_.push_back(
          {PointerEvent::Kind::Up, PointerEvent::kMouse, mouse_at(event.button.x, event.button.y)});
      break;
    case SDL_FINGERDOWN:
      pointer_events_.push_back(
          {PointerEvent::Kind::Down, event.tfinger.fingerId, finger_at(event.tfinger.x, event.tfinger.y)});
      break;
    case SDL_FINGERMOTION:
      pointer_events_.push_back(
          {PointerEvent::Kind::Move, event.tfinger.fingerId, finger_at(event.tfinger.x, event.tfinger.y)});
      break;
    case SDL_FINGERUP:
      pointer_events_.push_back(
          {PointerEvent::Kind::Up, event.tfinger.fingerId, finger_at(event.tfinger.x, event.tfinger.y)});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      open_controller(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close_controller(event.cdevice.which);
      break;
    default:
      break;
  }
}

// The swap leaves the queue empty, so an event is handed out once.
std::vector<PointerEvent> Input::take_pointer_events() {
  std::vector<PointerEvent> taken;
  taken.swap(pointer_events_);
  return taken;
}

glm::vec2 Input::stick() const {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  // A held direction key wins over the controller, even when opposite keys are held together.
  if (keys != nullptr) {
    const bool left = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A];
    const bool right = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D];
    const bool down = keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S];
    const bool up = keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W];
    if (left || right || down || up) return axis_stick::from_keys(left, right, down, up);
  }
  // Only the controller opened earliest among those still connected steers.
  if (controllers_.empty()) return glm::vec2(0.0f);
  auto axis = [&](SDL_GameControllerAxis a) {
    // SDL's axis runs from -32768 to 32767, so full left comes out slightly beyond -1.
    return static_cast<float>(SDL_GameControllerGetAxis(controllers_.front(), a)) / 32767.0f;
  };
  // A controller's y axis points down.
  return axis_stick::from_controller(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
}

// Events go out in list order, so a press and release queued together still arrive as down, then
// up.
void deliver(const std::vector<PointerEvent>& events, CanvasPointers& pointers, Engine& engine,
             const glm::ivec2& screen) {
  for (const PointerEvent& e : events) {
    if (e.kind == PointerEvent::Kind::Down) pointers.down(engine, e.pointer, e.position, screen);
    if (e.kind == PointerEvent::Kind::Move) pointers.move(engine, e.pointer, e.position, screen);
    if (e.kind == PointerEvent::Kind::Up) pointers.up(engine, e.pointer, e.position, screen);
  }
}

// Runs both motors of all open controllers, not just the one that steers, at about three quarters
// of full strength (0xC000 of 0xFFFF) for a quarter of a second.
void Input::rumble() {
  constexpr Uint16 kStrength = 0xC000;
  constexpr Uint32 kMilliseconds = 250;
  for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, kStrength, kStrength, kMilliseconds);
}

}  // namespace wy
