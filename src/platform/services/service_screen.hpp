#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"

namespace wy {

class Button;
class Engine;
class Image;
class Text;

// A full-screen screen of a platform service (a house ad, the local leaderboard): a canvas
// whose panel dims the game, a card in the middle and a close button on it. It is kept across
// scene loads, so an ad that a button shows just before it reloads the arena stays up over the
// new one, and it shows above the game's own panels and takes the presses. The game holds still
// while any service screen shows: a player who cannot see the match must not lose it.
class ServiceScreen : public Component {
 public:
  // Made on the engine's objects, named name; its close button is named name + "Close" and
  // carries the action "name.Close".
  static ServiceScreen& open(Engine& engine, const std::string& name, const glm::vec2& card_size,
                             const glm::vec4& card_colour, const std::string& close_label);

  // Pieces on the card, placed from the screen's centre in reference pixels.
  Text& add_text(std::string text, int font_size, const glm::vec2& position, const glm::vec4& colour, bool bold = true);
  Image& add_box(const glm::vec2& position, const glm::vec2& size, const glm::vec4& colour, float corner_radius);
  // A button of the screen's own, named object name + name_suffix, with the action
  // "<screen>.<name_suffix>".
  Button& add_button(const std::string& name_suffix, std::string caption, const glm::vec2& position,
                     const glm::vec2& size, std::function<void()> operation);
  Button& close_button() { return *close_; }

  // Runs when the screen closes, by its button or by close(), once.
  void on_close(std::function<void()> closing) { closing_ = std::move(closing); }
  // Runs at the start of every frame while the screen shows, paused or not.
  void every_frame(std::function<void()> step);
  void close();
  bool closing() const { return closed_; }

  void on_destroy() override;

  static constexpr glm::vec2 kCloseSize{170.0f, 60.0f};

 private:
  void post_frame_step();

  Button* close_ = nullptr;
  std::function<void()> closing_;
  std::function<void()> step_;
  bool closed_ = false;
};

// Whether a service screen shows (one not closed), for a service that shows one at a time.
bool service_screen_showing(const Engine& engine);

}  // namespace wy
