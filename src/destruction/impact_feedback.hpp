#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/render/camera_shake.hpp"
#include "platform/ui/text.hpp"

namespace wy {

class Engine;
class SceneObject;

// What the player hears and sees when a hammer strikes, a building breaks or a truck is
// wrecked. The code where each happens reports it here; the scene sets what answers. A scene
// that sets nothing (a test's) stays silent. Each sound is played where it happened, so far
// away it fades or is not heard at all. Breaks and wrecks shake the view, a tower and a wreck
// hardest, less the farther they are from the camera, and dust rises where a building stood.
// A rival wrecked by the player names itself on the wreck pop-up.
class ImpactFeedback : public SceneSystem {
 public:
  explicit ImpactFeedback(Engine& engine) : engine_(engine) {}
  static ImpactFeedback& of(Engine& engine);

  Ref<AudioSource> hitsound;      // a hammer on a truck, or on a tower that stands
  Ref<AudioSource> crumblesound;  // a house or a shop breaks
  Ref<AudioSource> towersound;    // a tower breaks
  Ref<AudioSource> wrecksound;    // a truck is wrecked
  Ref<Text> wreckbanner;          // the pop-up for a rival wrecked by the player
  Ref<CameraShake> shake;
  bool dust = false;  // a DustCloud where each broken building stood
  // Clouds a scene with dust makes when it loads: more breaks than this within a cloud's
  // life make more.
  static constexpr int kDustClouds = 8;

  // How hard each shakes the view, from 0 to 1.
  static constexpr float kHouseShake = 0.3f;
  static constexpr float kShopShake = 0.45f;
  static constexpr float kTowerShake = 0.8f;
  static constexpr float kRivalWreckShake = 0.7f;
  static constexpr float kPlayerWreckShake = 1.0f;

  // "YOU WRECKED NAME", with the rival's stored name, or "RIVAL N" while it has none.
  static std::string wrecked_banner(std::string_view name, int n);
  // The same written over `text`, in the room it has.
  static void write_wrecked_banner(std::string& text, std::string_view name, int n);

  // The building's mesh has just been made to fly apart.
  void building_broke(const SceneObject& building);
  // A hammer met a truck or a tower that stands.
  void struck(const SceneObject& target);
  // The player's hammer wrecked rival n (0 … 3), or a rival's wrecked the player's truck.
  void rival_wrecked(const SceneObject& rival, int n);
  void player_wrecked(const SceneObject& truck);

 private:
  static void play_at(Ref<AudioSource>& sound, const SceneObject& where);
  void shake_at(const SceneObject& where, float strength);

  Engine& engine_;
};

}  // namespace wy
