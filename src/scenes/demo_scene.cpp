#include "scenes/demo_scene.hpp"

#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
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
  }

  clock.timerLabel = *timer_label.get<Text>();
  clock.levelfailedtext = levelfailed;
}

}  // namespace wy::scenes
