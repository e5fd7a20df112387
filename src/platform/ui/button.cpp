#include "platform/ui/button.hpp"

#include "platform/core/engine.hpp"

namespace wy {

Button::Button(std::string action, std::function<void()> operation)
    : action_(std::move(action)), operation_(std::move(operation)) {}

void Button::click() {
  if (operation_) operation_();
}

std::string button_action(std::string_view class_name, std::string_view operation, std::string_view argument) {
  std::string action;
  action.append(class_name).append(".").append(operation);
  if (!argument.empty()) action.append("(").append(argument).append(")");
  return action;
}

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
