/*
 * Creates the objects and UI components screens are put together from, and returns references so
 * callers can adjust them further. The larger pieces build on the smaller: card goes through
 * image, and text_field through image and label. Layout is worked out once, at the call, so a
 * button should get its anchor and pivot from anchor_button before button_picture places a picture
 * by them.
 */
#include "scenes/screen_kit.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace wy::scenes::kit {
namespace {

constexpr float kPictureGap = 14.0f;  // between a button's picture and its caption
constexpr float kFieldPadding = 16.0f;
constexpr glm::vec4 kHighlight{0.45f, 0.65f, 1.0f, 0.55f};

}  // namespace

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
  // The null sprite leaves a plain box in the card colour, which the radius then rounds.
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

// The button must already have its caption. The caption goes to the button's centre, found from
// the pivot: a 260 by 96 button with pivot (0, 1) has its centre at position + (130, -48). A
// picture added earlier is not moved.
void anchor_button(Button& button, glm::vec2 anchor, glm::vec2 pivot) {
  button.anchor = anchor;
  button.pivot = pivot;
  Text& caption = *button.object().get<Text>();
  caption.anchor = anchor;
  caption.position = button.position + (glm::vec2(0.5f) - pivot) * button.size;
}

Image& button_picture(Button& button, std::shared_ptr<const Sprite> sprite, glm::vec2 size, float offset) {
  Image& picture = button.object().add<Image>();
  picture.sprite = std::move(sprite);
  picture.anchor = button.anchor;
  picture.position = button.position + (glm::vec2(0.5f) - button.pivot) * button.size + glm::vec2(offset, 0.0f);
  picture.size = size;
  // A zero offset leaves the caption where it was. Otherwise the caption is aligned by its left
  // edge, beyond the picture: with the button centred at x = 0, offset -80 and width 48, it starts
  // at -80 + 24 + 14 = -42.
  if (Text* caption = button.object().get<Text>(); caption != nullptr && offset != 0.0f) {
    caption->pivot = {0.0f, 0.5f};
    caption->position.x = picture.position.x + size.x * 0.5f + kPictureGap;
  }
  return picture;
}

InputField& text_field(Engine& engine, SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                       int font_size, const std::string& hint) {
  SceneObject& object = engine.create(name, &parent);
  Image& box = object.add<Image>();
  box.position = position;
  box.size = size;
  box.colour = kFieldBox;
  box.corner_radius = size.y * 0.25f;
  auto& field = object.add<InputField>();
  field.position = position;
  field.size = size;
  // Text, hint, caret and highlight share this starting point just inside the left edge: a field
  // 400 wide centred at x = 0 starts them at -200 + 16 = -184.
  const glm::vec2 text_at = position + glm::vec2(-size.x * 0.5f + kFieldPadding, 0.0f);
  field.highlight = image(engine, object, name + "highlight", nullptr, text_at, {0.0f, font_size * 1.2f}, kHighlight);
  field.caret = image(engine, object, name + "caret", nullptr, text_at, {3.0f, font_size * 1.2f}, kDarkInk);
  // The two texts differ only in name ending and colour, chosen by comparing which member is being
  // filled.
  for (Ref<Text>* piece : {&field.label, &field.placeholder}) {
    Text& t =
        label(engine, object, name + (piece == &field.label ? "text" : "hint"), "", text_at, font_size, {0.0f, 0.5f});
    t.colour = piece == &field.label ? kDarkInk : kHint;
    t.shadow = false;
    *piece = t;
  }
  // The hint can be set only now, since the loop above is what binds placeholder.
  field.placeholder->text = hint;
  field.placeholder->bold = false;
  return field;
}

}  // namespace wy::scenes::kit
