#include "scenes/demo_popups.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/synthesized_sounds.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/rising_text.hpp"
#include "platform/ui/text.hpp"
#include "truck/truck_control.hpp"

namespace wy::scenes {
namespace {

// In reference pixels of the 1280 × 720 canvas: the banner across the middle, the pop-ups
// rising from just above the centre, where the follow camera keeps the truck.
struct Label {
  const char* name;
  const char* text;
  glm::vec2 position;  // from the canvas's centre
  int font_size;
  glm::vec4 colour;
};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.3f, 0.25f, 1.0f};
constexpr Label kBanner{"sizeimage", "GROW!", {0.0f, 40.0f}, 120, kGold};
constexpr Label kPopups[] = {
    {"scoreimage", "+10", {0.0f, 150.0f}, 64, kWhite},         {"scoreimagemediam", "+20", {0.0f, 150.0f}, 64, kWhite},
    {"scoreimagelarge", "+30", {0.0f, 150.0f}, 72, kGold},     {"scoreimage1", "+50", {0.0f, 150.0f}, 72, kGold},
    {"Destroyimage", "YOU WRECKED", {0.0f, 240.0f}, 56, kRed},  // the rival's name is added at the wreck
};
constexpr float kGrowthVolume = 0.8f;

SceneObject& add_label(Engine& engine, SceneObject& canvas, const Label& label) {
  SceneObject& object = engine.create(label.name, &canvas);
  auto& text = object.add<Text>();
  text.text = label.text;
  text.position = label.position;
  text.font_size = label.font_size;
  text.colour = label.colour;
  object.set_active(false);
  return object;
}

}  // namespace

void add_growth_and_popups(Engine& engine, SceneObject& canvas, SceneObject& truck) {
  Player& player = *truck.get<Player>();
  player.sizeimage = add_label(engine, canvas, kBanner);
  Ref<SceneObject> Player::*fields[] = {&Player::scoreimage, &Player::scoreimagemediam, &Player::scoreimagelarge,
                                        &Player::scoreimage1, &Player::Destroyimage};
  for (int i = 0; i < 5; ++i) {
    SceneObject& popup = add_label(engine, canvas, kPopups[i]);
    popup.add<RisingText>().seconds = static_cast<float>(Player::kPopupSeconds);
    player.*fields[i] = popup;
  }
  auto& sound = engine.create("soudsize", &truck).add<AudioSource>();
  sound.clip = synthesized_sound(Sound::Growth);
  sound.volume = kGrowthVolume;
  player.soudsize = sound;
}

}  // namespace wy::scenes
