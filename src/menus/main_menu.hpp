#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/sprite.hpp"

namespace wy {

// The main menu. On start it signs in to the games service, starts the ads and asks for a
// rewarded video, and plays the menu sound half a second later; every frame it keeps the
// player's name from being empty and shows the rate-us panel as "notsave" says. Every menu
// button calls Btnclick with its own name. The sound and vibration switches start from the
// state they find, so each press flips it. The name field starts with the stored name (empty,
// so its hint shows, while that is the default), so visiting the menu never loses a name.
class MenuManager : public Component {
 public:
  Ref<InputField> input;
  Ref<AudioSource> audio;
  Ref<Image> BTN;       // the vibration button's image
  int count = 0;        // vibration switch: 1 while off
  int count1 = 0;       // sound switch: 1 while paused
  Ref<Image> btnsound;  // the sound button's image
  std::shared_ptr<const Sprite> sound;
  std::shared_ptr<const Sprite> sounoff;
  std::shared_ptr<const Sprite> vibarate;
  std::shared_ptr<const Sprite> secoundimage;
  Ref<SceneObject> rateuspanel;
  Ref<SceneObject> exitpanel;
  Ref<SceneObject> seetinpanel;

  static constexpr const char* kPublisherId = "wreckyard-house-ads";
  static constexpr const char* kStorePage = "https://wreckyard.example/rate";
  static constexpr const char* kMakersGames = "https://wreckyard.example/games";
  static constexpr const char* kPrivacyPolicy = "https://wreckyard.example/privacy";
  static constexpr const char* kDefaultName = "Player";
  static constexpr float kSoundDelaySeconds = 0.5f;

  void start() override;
  void update() override;
  void setname();
  void Btnclick(const std::string& name);
  Sequence soundon();

 private:
  void start_services();
  void show_stored_name();
  void show_switches();
  void keep_a_name();
  void show_rate_prompt();
  void toggle_sound();
  void toggle_vibration();
  void show_interstitial_if_ready();
};

}  // namespace wy
