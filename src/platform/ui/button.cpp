/*
 * Runs a button's bound operation, places the button and its label on the canvas, and collects the
 * buttons among the engine's objects.
 */
#include "platform/ui/button.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace wy {

Button::Button(std::string action, std::function<void()> operation)
    : action_(std::move(action)), operation_(std::move(operation)) {}

void Button::click() {
  // Calling an empty std::function throws, so a button without an operation does nothing instead.
  if (operation_) operation_();
}

CanvasBox canvas_box(const Button& button, const CanvasFrame& frame) {
  return frame.place(button.anchor, button.position, button.pivot, button.size);
}

Text& add_button_label(Button& button, std::string text, int font_size) {
  auto& label = button.object().add<Text>();
  label.text = std::move(text);
  label.font_size = font_size;
  label.anchor = button.anchor;
  // Goes from the pivot to the centre: pivot (0, 0) and size (200, 60) add (100, 30). This is
  // worked out once, so a button moved later needs its label moved too.
  label.position = button.position + (glm::vec2(0.5f) - button.pivot) * button.size;
  label.bold = true;
  label.outline = false;  // on its own face
  return label;
}

std::string button_action(std::string_view class_name, std::string_view operation, std::string_view argument) {
  std::string action;
  action.append(class_name).append(".").append(operation);
  if (!argument.empty()) action.append("(").append(argument).append(")");
  return action;
}

// The pointers are borrowed: the components still belong to their objects.
std::vector<Button*> all_buttons(const Engine& engine) {
  std::vector<Button*> buttons;
  for (const auto& object : engine.objects()) {
    if (object->destroyed()) continue;
    for (const auto& component : object->components())
      if (auto* button = dynamic_cast<Button*>(component.get())) buttons.push_back(button);
  }
  return buttons;
}

}  // namespace wy
