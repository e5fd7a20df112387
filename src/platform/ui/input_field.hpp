#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace wy {

// A one-line text field: what the player typed, at most character_limit characters (0: no
// limit; counted in UTF-8 characters, never cutting one in half), and the events a scene binds
// to, fired as typing and finishing the edit fire them.
class InputField : public Component {
 public:
  int character_limit = 0;
  std::vector<std::function<void()>> on_value_changed;
  std::vector<std::function<void()>> on_end_edit;

  const std::string& text() const { return text_; }
  // Replaces the text as typing would (cut to the limit), then fires on_value_changed.
  void type(const std::string& text);
  // The player is done editing: fires on_end_edit.
  void end_edit();

 private:
  std::string text_;
};

}  // namespace wy
