#include "platform/ui/input_field.hpp"

namespace wy {
namespace {

// The bytes of the first limit UTF-8 characters of text.
std::size_t prefix_bytes(const std::string& text, int limit) {
  std::size_t at = 0;
  for (int n = 0; n < limit && at < text.size(); ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

void fire(const std::vector<std::function<void()>>& handlers) {
  for (const auto& handler : handlers) handler();
}

}  // namespace

void InputField::type(const std::string& text) {
  text_ = character_limit > 0 ? text.substr(0, prefix_bytes(text, character_limit)) : text;
  fire(on_value_changed);
}

void InputField::end_edit() { fire(on_end_edit); }

}  // namespace wy
