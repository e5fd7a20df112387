#include "scenes/demo_feel.hpp"

#include <string>

#include <glm/geometric.hpp>

#include "destruction/buildings.hpp"
#include "destruction/dust_cloud.hpp"
#include "destruction/gate_cue.hpp"
#include "destruction/impact_feedback.hpp"
#include "match/countdown_ticks.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/synthesized_sounds.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera_shake.hpp"
#include "scenes/demo_hud.hpp"
#include "truck/engine_hum.hpp"
#include "truck/hammer_attack.hpp"

namespace wy::scenes {
namespace {

// Volumes, and how far from the camera (which sits about 74 units from the player's truck)
// each sound still carries.
struct SoundSetting {
  const char* name;
  Sound sound;
  float volume;
  float range;
};
constexpr SoundSetting kPlayerSwing{"swingsound", Sound::HammerSwing, 0.5f, 0.0f};
// Rival n's is "swingsound n".
constexpr SoundSetting kRivalSwing{"swingsound", Sound::HammerSwing, 0.4f, 105.0f};
constexpr SoundSetting kHit{"hitsound", Sound::HammerHit, 0.6f, 105.0f};
constexpr SoundSetting kCrumble{"crumblesound", Sound::BuildingCrumble, 0.8f, 115.0f};
constexpr SoundSetting kTower{"towersound", Sound::TowerBlast, 1.0f, 145.0f};
constexpr SoundSetting kWreck{"wrecksound", Sound::Wreck, 0.9f, 145.0f};
constexpr SoundSetting kTick{"ticksound", Sound::CountdownTick, 0.7f, 0.0f};
constexpr SoundSetting kHum{"enginehum", Sound::EngineHum, 0.35f, 0.0f};

AudioSource& add_sound(Engine& engine, const SoundSetting& s, SceneObject* parent = nullptr,
                       const std::string& suffix = "") {
  auto& source = engine.create(s.name + suffix, parent).add<AudioSource>();
  source.clip = synthesized_sound(s.sound);
  source.volume = s.volume;
  source.range = s.range;
  return source;
}

// The swing sounds with the strike, when the clip switches the hammer's colliders on.
void play_on_strike(SceneObject& hammer, AudioSource& swing) {
  hammer.get<Animator>()->bind_event("Collideron", [swing = Ref<AudioSource>(swing)] { swing->play(); });
}

SceneObject& add_engine_hum(Engine& engine, SceneObject& truck) {
  AudioSource& sound = add_sound(engine, kHum, &truck);
  sound.loop = true;
  auto& hum = sound.object().add<EngineHum>();
  hum.hum = sound;
  return sound.object();
}

// The cue for a tower that will not break yet: under the clock, clear of the truck.
GateCueLabel& add_gate_cue_label(Engine& engine, SceneObject& canvas) {
  SceneObject& object = engine.create("gatecue", &canvas);
  auto& text = object.add<Text>();
  hud::place(text, hud::kNotice);
  object.set_active(false);
  return object.add<GateCueLabel>();
}

// The shake is felt in full around the player's truck and fades out a good way beyond it, and
// moves the eye by a share of its distance, so it looks the same however far back the camera
// sits.
constexpr float kShakeFullBeyondTruck = 15.0f;
constexpr float kShakeGoneBeyondTruck = 70.0f;
constexpr float kShakeShareOfDistance = 0.015f;

CameraShake& add_camera_shake(SceneObject& camera, const SceneObject& truck) {
  const float follow = glm::distance(camera.position(), truck.position());
  auto& shake = camera.add<CameraShake>();
  shake.near = follow + kShakeFullBeyondTruck;
  shake.far = follow + kShakeGoneBeyondTruck;
  shake.amplitude = follow * kShakeShareOfDistance;
  return shake;
}

void add_countdown_ticks(Engine& engine, const scoremanager& controller) {
  auto& ticks = engine.create("CountdownTicks").add<CountdownTicks>();
  ticks.time1 = controller.time1;
  ticks.time2 = controller.time2;
  ticks.time3 = controller.time3;
  ticks.ticksound = add_sound(engine, kTick, &ticks.object());
}

}  // namespace

std::vector<Ref<SceneObject>> add_demo_feel(Engine& engine, std::span<SceneObject* const> player_trucks) {
  engine.system<AudioListener>().ears = engine.find_required("Main Camera");

  SceneObject& player = *player_trucks.front();
  SceneObject& hum = add_engine_hum(engine, player);
  AudioSource& swing = add_sound(engine, kPlayerSwing, &player);
  for (SceneObject* truck : player_trucks) play_on_strike(truck->get<physicsoverlap1>()->animator->object(), swing);
  for (int n = 0; n < 4; ++n) {
    SceneObject& hammer = engine.find_required(names::objects::rival_hammer[n]);
    play_on_strike(hammer, add_sound(engine, kRivalSwing, &hammer, " " + std::to_string(n + 1)));
  }

  ImpactFeedback& impacts = ImpactFeedback::of(engine);
  impacts.hitsound = add_sound(engine, kHit);
  impacts.crumblesound = add_sound(engine, kCrumble);
  impacts.towersound = add_sound(engine, kTower);
  impacts.wrecksound = add_sound(engine, kWreck);
  impacts.wreckbanner = *engine.find_required("Destroyimage").get<Text>();
  impacts.shake = add_camera_shake(engine.find_required("Main Camera"), player);
  impacts.dust = true;
  DustCloud::make_settled(engine, ImpactFeedback::kDustClouds);

  add_countdown_ticks(engine, *engine.find_required("scoremanager").get<scoremanager>());

  GateCueLabel& cue = add_gate_cue_label(engine, engine.find_required("Canvas"));
  for (const auto& object : engine.objects())
    if (object->get<Explosion2>() != nullptr) object->add<GateCue>().label = cue;
  return {hum, swing.object()};
}

}  // namespace wy::scenes
