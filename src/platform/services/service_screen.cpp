/*
 * Builds the screens that platform services lay over the game and ties the engine's hold to them.
 * open makes a root object carrying the screen, then the card and the close button as its
 * children; the add_ methods hang further pieces on the same root. A screen ends through close, or
 * through on_destroy when its object goes some other way, and closed_ lets just the first of them
 * act. Both then ask service_screen_showing whether another screen still needs the hold.
 */
#include "platform/services/service_screen.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

constexpr float kCardCornerRadius = 28.0f;
constexpr float kCloseInset = 22.0f;  // from the card's top-right corner
constexpr int kCloseFontSize = 30;
constexpr glm::vec4 kCloseColour{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 kCloseTextColour{0.10f, 0.12f, 0.18f, 1.0f};

}  // namespace

ServiceScreen& ServiceScreen::open(Engine& engine, const std::string& name, const glm::vec2& card_size,
                                   const glm::vec4& card_colour, const std::string& close_label) {
  SceneObject& root = engine.create(name);
  root.add<Canvas>();
  root.add<Panel>().order = Panel::kServiceOrder;
  engine.keep_across_loads(root);
  ServiceScreen& screen = root.add<ServiceScreen>();

  SceneObject& card = engine.create(name + "Card", &root);
  Image& face = card.add<Image>();
  face.size = card_size;
  face.colour = card_colour;
  face.corner_radius = kCardCornerRadius;

  SceneObject& close = engine.create(name + "Close", &root);
  Button& button = close.add<Button>(button_action(name, "Close"), [ref = Ref<ServiceScreen>(screen)] {
    if (ref) ref->close();
  });
  button.size = kCloseSize;
  // The pivot makes position the place of the button's top-right corner: a 600 by 380 card gives
  // (300 - 22, 190 - 22) = (278, 168) from the centre.
  button.pivot = {1.0f, 1.0f};
  button.position = card_size * 0.5f - glm::vec2(kCloseInset);
  button.colour = kCloseColour;
  button.answers_back = true;
  Text& label = add_button_label(button, close_label, kCloseFontSize);
  label.colour = kCloseTextColour;
  label.shadow = false;  // dark on a light face
  screen.close_ = &button;

  engine.set_held_by_service(true);
  return screen;
}

Text& ServiceScreen::add_text(std::string text, int font_size, const glm::vec2& position, const glm::vec4& colour,
                              bool bold) {
  SceneObject& holder = engine().create(object().name() + "Text", &object());
  Text& label = holder.add<Text>();
  label.text = std::move(text);
  label.font_size = font_size;
  label.position = position;
  label.colour = colour;
  label.bold = bold;
  label.shadow = false;  // on a plain card it only blurs
  return label;
}

Image& ServiceScreen::add_box(const glm::vec2& position, const glm::vec2& size, const glm::vec4& colour,
                              float corner_radius) {
  SceneObject& holder = engine().create(object().name() + "Box", &object());
  Image& box = holder.add<Image>();
  box.position = position;
  box.size = size;
  box.colour = colour;
  box.corner_radius = corner_radius;
  return box;
}

Button& ServiceScreen::add_button(const std::string& name_suffix, std::string caption, const glm::vec2& position,
                                  const glm::vec2& size, std::function<void()> operation) {
  SceneObject& holder = engine().create(object().name() + name_suffix, &object());
  Button& button = holder.add<Button>(button_action(object().name(), name_suffix), std::move(operation));
  button.size = size;
  button.position = position;
  add_button_label(button, std::move(caption), kCloseFontSize);
  return button;
}

// Call it once per screen: a second call replaces the step but also starts a second chain of
// posts, so the new step would run twice a frame.
void ServiceScreen::every_frame(std::function<void()> step) {
  step_ = std::move(step);
  post_frame_step();
}

void ServiceScreen::post_frame_step() {
  // One post covers one frame and queues the next; the chain ends at the first post that finds the
  // screen gone or closed.
  engine().post_to_next_frame([screen = Ref<ServiceScreen>(*this)] {
    ServiceScreen* s = screen.get();
    if (s == nullptr || s->closed_) return;
    s->post_frame_step();  // first: the step may close the screen
    s->step_();
  });
}

void ServiceScreen::close() {
  if (closed_) return;
  // Set before destroy and the hold: on_destroy then returns at once, and service_screen_showing
  // no longer counts this screen.
  closed_ = true;
  Engine& e = engine();
  e.destroy(object());
  e.set_held_by_service(service_screen_showing(e));
  // Emptied before the call, so the callback runs once at most; it comes last, when the hold no
  // longer counts this screen.
  if (closing_) std::exchange(closing_, nullptr)();
}

void ServiceScreen::on_destroy() {
  if (closed_) return;
  closed_ = true;
  engine().set_held_by_service(service_screen_showing(engine()));
}

bool service_screen_showing(const Engine& engine) {
  for (const auto& object : engine.objects()) {
    // Destroyed objects can still be in the list, so they are passed over first.
    if (object->destroyed()) continue;
    if (const ServiceScreen* screen = object->get<ServiceScreen>(); screen != nullptr && !screen->closing())
      return true;
  }
  return false;
}

}  // namespace wy
