#include "scenes/screen_kit.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace wy::scenes::kit {

SceneObject& panel(Engine& engine, SceneObject& parent, const char* name, bool active) {
  SceneObject& object = engine.create(name, &parent);
  object.set_active(active);
  return object;
}

Panel& dim_behind(SceneObject& object, const glm::vec4& dim) {
  auto& veil = object.add<Panel>();
  veil.dim = dim;
  return veil;
}

Text& label(Engine& engine, SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 position,
            int font_size, glm::vec2 pivot) {
  Text& t = engine.create(name, &parent).add<Text>();
  t.text = text;
  t.position = position;
  t.font_size = font_size;
  t.pivot = pivot;
  return t;
}

Image& image(Engine& engine, SceneObject& parent, const std::string& name, std::shared_ptr<const Sprite> sprite,
             glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
  Image& i = engine.create(name, &parent).add<Image>();
  i.sprite = std::move(sprite);
  i.position = position;
  i.size = size;
  i.colour = colour;
  return i;
}

Image& card(Engine& engine, SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  Image& c = image(engine, parent, name, nullptr, centre, size, kCard);
  c.corner_radius = kCardRadius;
  return c;
}

Button& button(Engine& engine, SceneObject& parent, const std::string& name, const std::string& caption,
               glm::vec2 position, std::string action, std::function<void()> operation, glm::vec2 size, int font_size) {
  auto& b = engine.create(name, &parent).add<Button>(std::move(action), std::move(operation));
  b.size = size;
  b.position = position;
  add_button_label(b, caption, font_size);
  return b;
}

void anchor_button(Button& button, glm::vec2 anchor, glm::vec2 pivot) {
  button.anchor = anchor;
  button.pivot = pivot;
  Text& caption = *button.object().get<Text>();
  caption.anchor = anchor;
  caption.position = button.position + (glm::vec2(0.5f) - pivot) * button.size;
}

}  // namespace wy::scenes::kit
