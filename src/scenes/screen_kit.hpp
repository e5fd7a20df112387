#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace wy {
class Button;
class Engine;
class Image;
class InputField;
class Panel;
class SceneObject;
struct Sprite;
class Text;
}  // namespace wy

// The pieces every screen is made of, in one look: solid dark rounded cards on a dimmed view, bold
// labels, gold titles and amber buttons a thumb can hit. Positions are reference pixels of the
// canvas (the shorter side is 720), from the anchor, which defaults to the middle.
namespace wy::scenes::kit {

inline constexpr glm::vec2 kButtonSize{260.0f, 96.0f};
inline constexpr int kButtonFont = 48;
inline constexpr int kTitleFont = 56;
inline constexpr int kBodyFont = 28;

inline constexpr glm::vec2 kMiddle{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Opaque: what a panel covers (a banner, a button of the screen under it) must not show through.
inline constexpr glm::vec4 kCard{0.08f, 0.09f, 0.16f, 1.0f};
inline constexpr float kCardRadius = 28.0f;
inline constexpr glm::vec4 kLightDim{0.02f, 0.02f, 0.06f, 0.35f};
inline constexpr glm::vec4 kDim{0.02f, 0.02f, 0.06f, 0.6f};
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
inline constexpr glm::vec4 kSilver{0.80f, 0.84f, 0.90f, 1.0f};
inline constexpr glm::vec4 kBronze{0.86f, 0.55f, 0.30f, 1.0f};
inline constexpr glm::vec4 kDarkInk{0.10f, 0.08f, 0.05f, 1.0f};
inline constexpr glm::vec4 kFieldBox{0.96f, 0.95f, 0.90f, 1.0f};
inline constexpr glm::vec4 kHint{0.45f, 0.45f, 0.50f, 1.0f};

// An empty object under parent, shown or hidden: a panel's root.
SceneObject& panel(Engine& engine, SceneObject& parent, const char* name, bool active);

// A veil over everything drawn before the object, which also takes the presses that miss its
// buttons.
Panel& dim_behind(SceneObject& object, const glm::vec4& dim);

Text& label(Engine& engine, SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 position,
            int font_size, glm::vec2 pivot = kMiddle);

Image& image(Engine& engine, SceneObject& parent, const std::string& name, std::shared_ptr<const Sprite> sprite,
             glm::vec2 position, glm::vec2 size, glm::vec4 colour);

// A dark rounded box that a panel's contents sit on.
Image& card(Engine& engine, SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size);

// A button with its caption, on an object of its own name; action is what it stands for as the
// scene binds it (see button_action).
Button& button(Engine& engine, SceneObject& parent, const std::string& name, const std::string& caption,
               glm::vec2 position, std::string action, std::function<void()> operation, glm::vec2 size = kButtonSize,
               int font_size = kButtonFont);

// Moves a button to another anchor and pivot on the canvas, its caption with it.
void anchor_button(Button& button, glm::vec2 anchor, glm::vec2 pivot);

// Gives a button a picture on its face, at offset from its centre (its caption moves to the
// picture's right when it has one). Returns the picture, which shows the sprite a script sets.
Image& button_picture(Button& button, std::shared_ptr<const Sprite> sprite, glm::vec2 size, float offset = 0.0f);

// A one-line text field on a light box: its text in dark ink from the left, a grey hint while
// it is empty, a caret and a selection highlight. It takes presses over its box.
InputField& text_field(Engine& engine, SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                       int font_size, const std::string& hint);

}  // namespace wy::scenes::kit
