#include "scenes/demo_scene.hpp"

#include "match/countdown.hpp"
#include "match/in_match_screens.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/navigation_agent.hpp"
#include "platform/ui/button.hpp"
#include "rivals/roaming.hpp"
#include "scenes/scene_list.hpp"

namespace wy::scenes {
namespace {

SceneObject& make_label(Engine& engine, SceneObject& canvas, const char* name, const char* text, bool active = true) {
  SceneObject& object = engine.create(name, &canvas);
  object.add<Text>().text = text;
  object.set_active(active);
  return object;
}

SceneObject& make_panel(Engine& engine, SceneObject& canvas, const char* name, bool active) {
  SceneObject& object = engine.create(name, &canvas);
  object.set_active(active);
  return object;
}

// An in-match button: it passes its own name to the in-match screens' handler.
SceneObject& make_gameplay_button(Engine& engine, SceneObject& panel, GameManager& manager, const char* name) {
  SceneObject& object = engine.create(name, &panel);
  object.add<Button>(
      button_action("GameManager", "Gameplaybuttons", name),
      [manager = Ref<GameManager>(manager), name = std::string(name)] { manager->Gameplaybuttons(name); });
  return object;
}

// Rival roaming: staggered choice intervals, so the four never turn in step. The first leg
// heads from the spawn point toward the player's start, at spawn height, and is faced at once.
constexpr float kRivalNewtarget[4] = {3.0f, 3.5f, 4.0f, 4.5f};
constexpr float kRivalSpeed = 9.0f;  // what the fixed step gives at 60 frames per second
constexpr float kRivalFirstLeg = 30.0f;

// Off until the start button switches it on.
void add_roaming(SceneObject& rival, int n) {
  rival.add<NavigationAgent>();
  auto& roaming = rival.add<EnemyScript>();
  roaming.newtarget = kRivalNewtarget[n];
  roaming.speed = kRivalSpeed;
  const glm::vec3 spawn = scoremanager::kRivalSpawn[n];
  glm::vec3 toward_player = scoremanager::kPlayerSpawn - spawn;
  toward_player.y = 0.0f;
  roaming.Target = spawn + glm::normalize(toward_player) * kRivalFirstLeg;
  rival.look_at(roaming.Target);
  roaming.set_enabled(false);
}

}  // namespace

void build_demo(Engine& engine) {
  // Start order: the controller first, then everything that reads its _instance.
  SceneObject& controller_object = engine.create("scoremanager");
  auto& controller = controller_object.add<scoremanager>();

  SceneObject& clock_object = engine.create("TimeRequiredScript");
  auto& clock = clock_object.add<TimeRequiredScript>();
  clock.time = options().match_seconds;

  SceneObject& canvas = engine.create("Canvas");
  auto& scoretext = make_label(engine, canvas, "scoretext", "0");
  auto& timer_label = make_label(engine, canvas, "timerLabel", "");
  auto& levelfailed = make_label(engine, canvas, "levelfailedtext", "TIME UP!", false);
  auto& kill_image = make_label(engine, canvas, "enemykillimage", "WRECKED!", false);
  auto& time1 = make_label(engine, canvas, "time1", "3", false);
  auto& time2 = make_label(engine, canvas, "time2", "2", false);
  auto& time3 = make_label(engine, canvas, "time3", "1", false);
  SceneObject& respawn_camera = make_panel(engine, canvas, "camera", false);

  SceneObject& player = engine.create("Truck1");
  player.set_tag(names::tags::Player);
  player.set_position(scoremanager::kPlayerSpawn);

  controller.camera = respawn_camera;
  controller.enemykillimage = kill_image;
  controller.time1 = time1;
  controller.time2 = time2;
  controller.time3 = time3;
  controller.player = player;
  controller.scoretext = *scoretext.get<Text>();
  for (int n = 0; n < 4; ++n) {
    SceneObject& rival = engine.create(names::objects::rival_truck[n]);
    rival.set_tag(names::tags::Enemy);
    rival.set_position(scoremanager::kRivalSpawn[n]);
    controller.rival(n) = rival;
    add_roaming(rival, n);
  }

  clock.timerLabel = *timer_label.get<Text>();
  clock.levelfailedtext = levelfailed;

  // The start panel stays up until its button starts the rivals.
  auto& screens = engine.create("GameManager").add<GameManager>();
  screens.timebar = make_panel(engine, canvas, "timebar", false);
  screens.startpanel = make_panel(engine, canvas, "startpanel", true);
  make_gameplay_button(engine, *screens.startpanel, screens, "startok");
}

}  // namespace wy::scenes
