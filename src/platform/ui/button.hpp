#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace wy {

class Engine;

// A pressable button: it knows the action it stands for, written as the scene binds it
// ("GameManager.Gameplaybuttons(startok)", "CarSelector.Next"), and runs the bound operation
// when it is pressed. A press reaches it only while it is live; click() itself does not test.
class Button : public Component {
 public:
  Button(std::string action, std::function<void()> operation);

  const std::string& action() const { return action_; }
  void click();

 private:
  std::string action_;
  std::function<void()> operation_;
};

// "Class.operation", or "Class.operation(ARG)" with an argument.
std::string button_action(std::string_view class_name, std::string_view operation, std::string_view argument = {});

// The buttons of every object that is not destroyed, active or not, in creation order.
std::vector<Button*> all_buttons(const Engine& engine);

}  // namespace wy
