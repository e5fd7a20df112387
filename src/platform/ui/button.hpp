#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/ui/canvas.hpp"

namespace wy {

class Engine;
class Text;

// A pressable button: it knows the action it stands for, written as the scene binds it
// ("GameManager.Gameplaybuttons(startok)", "CarSelector.Next"), and runs the bound operation
// when it is pressed. A press reaches it only while it is live; click() itself does not test.
// A button with a size sits on its canvas like a text label (reference pixels, see Canvas) and
// takes pointer presses there; without one it is reached only by scripts.
class Button : public Component {
 public:
  Button(std::string action, std::function<void()> operation);

  glm::vec2 anchor{0.5f, 0.5f};  // where on the canvas's safe area, 0 … 1 from its bottom-left
  glm::vec2 position{0.0f};      // offset from the anchor, reference pixels
  glm::vec2 pivot{0.5f, 0.5f};   // which point of the button sits there
  glm::vec2 size{0.0f};
  glm::vec4 colour{0.98f, 0.72f, 0.10f, 1.0f};
  // The back key presses it while its layer is on top (see press_back): a panel's close
  // button, a screen's own way back.
  bool answers_back = false;

  const std::string& action() const { return action_; }
  void click();
  bool placed() const { return size.x > 0.0f && size.y > 0.0f; }
  // A pointer holds it down and is over it: it shows pushed in.
  bool pressed() const { return pressed_; }
  void set_pressed(bool pressed) { pressed_ = pressed; }

 private:
  std::string action_;
  std::function<void()> operation_;
  bool pressed_ = false;
};

// A placed button's box on a canvas laid out as frame.
CanvasBox canvas_box(const Button& button, const CanvasFrame& frame);

// A bold label on the button's own object, centred on the button, drawn with the other texts.
Text& add_button_label(Button& button, std::string text, int font_size);

// "Class.operation", or "Class.operation(ARG)" with an argument.
std::string button_action(std::string_view class_name, std::string_view operation, std::string_view argument = {});

// The buttons of every object that is not destroyed, active or not, in creation order.
std::vector<Button*> all_buttons(const Engine& engine);

}  // namespace wy
