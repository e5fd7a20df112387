#include "scenes/demo_popups.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/synthesized_sounds.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/rising_text.hpp"
#include "platform/ui/text.hpp"
#include "scenes/demo_hud.hpp"
#include "truck/truck_control.hpp"

namespace wy::scenes {
namespace {

// Placed by the match screen's layout (demo_hud): the banner above the truck, the pop-ups
// rising beside it, each kind in its own cell, the wreck's line under the banner.
struct Label {
  const char* name;
  const char* text;
  const hud::Place& place;
  glm::vec4 colour;
  float rise = hud::kPopupRise;
};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.3f, 0.25f, 1.0f};
constexpr Label kBanner{"sizeimage", "GROW!", hud::kBanner, kGold};
constexpr Label kPopups[] = {
    {"scoreimage", "+10", hud::kSmallPopup, kWhite},
    {"scoreimagemediam", "+20", hud::kMediumPopup, kWhite},
    {"scoreimagelarge", "+30", hud::kLargePopup, kGold},
    {"scoreimage1", "+50", hud::kWreckPopup, kGold},
    // The rival's name is added at the wreck; the line fades where it is, under the banner.
    {"Destroyimage", "YOU WRECKED", hud::kWreckBanner, kRed, 0.0f},
};
constexpr float kGrowthVolume = 0.8f;

SceneObject& add_label(Engine& engine, SceneObject& canvas, const Label& label) {
  SceneObject& object = engine.create(label.name, &canvas);
  auto& text = object.add<Text>();
  text.text = label.text;
  hud::place(text, label.place);
  text.colour = label.colour;
  object.set_active(false);
  return object;
}

}  // namespace

SceneObject& add_growth_and_popups(Engine& engine, SceneObject& canvas, std::span<SceneObject* const> trucks) {
  SceneObject& banner = add_label(engine, canvas, kBanner);
  Ref<SceneObject> Player::*fields[] = {&Player::scoreimage, &Player::scoreimagemediam, &Player::scoreimagelarge,
                                        &Player::scoreimage1, &Player::Destroyimage};
  SceneObject* popups[5];
  for (int i = 0; i < 5; ++i) {
    popups[i] = &add_label(engine, canvas, kPopups[i]);
    auto& rising = popups[i]->add<RisingText>();
    rising.seconds = static_cast<float>(Player::kPopupSeconds);
    rising.rise = kPopups[i].rise;
  }
  auto& sound = engine.create("soudsize", trucks.front()).add<AudioSource>();
  sound.clip = synthesized_sound(Sound::Growth);
  sound.volume = kGrowthVolume;
  for (SceneObject* truck : trucks) {
    Player& player = *truck->get<Player>();
    player.sizeimage = banner;
    for (int i = 0; i < 5; ++i) player.*fields[i] = *popups[i];
    player.soudsize = sound;
  }
  return sound.object();
}

}  // namespace wy::scenes
