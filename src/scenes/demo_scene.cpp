#include "scenes/demo_scene.hpp"

#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/core/navigation_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "rivals/roaming.hpp"
#include "scenes/demo_buildings.hpp"
#include "scenes/demo_feel.hpp"
#include "scenes/demo_hud.hpp"
#include "scenes/demo_match_screens.hpp"
#include "scenes/demo_popups.hpp"
#include "scenes/demo_tutorial.hpp"
#include "scenes/demo_wrecks.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/scene_models.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/truck_rigs.hpp"
#include "truck/autopilot.hpp"
#include "truck/truck_control.hpp"
#include "truck/view.hpp"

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

// The view: high behind the player's truck, 35 degrees down, never turning. The follow camera
// keeps this offset, so it is far enough back for the truck at its largest (scale 4.8) to
// take under a third of the screen's height; 44 degrees down to the truck puts it a little
// below the middle, with room above for the banners. A wider field would stretch the
// buildings at the edges.
constexpr glm::vec3 kCameraOffset{0.0f, 51.4f, -53.2f};
constexpr glm::vec3 kCameraAngles{35.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 60.0f;

// The player's truck: a full stick moves it 15 units and turns it 180 degrees a second.
constexpr float kPlayerMoveSpeed = 0.25f;   // per physics step
constexpr float kPlayerRotateSpeed = 3.0f;  // degrees per physics step

// The arena's solid ground (top face at 0) and its walls, along the visible walls' inner faces.
// The ground is deep: a break-up's grid reaches below the surface, and pieces born inside the
// ground must be nearer its top face than its bottom, or they are pushed out underneath. It
// holds no truck (their height is pinned); the walls hold every truck, however big.
constexpr float kGroundThickness = 40.0f;
constexpr float kGroundMargin = 0.8f;  // beyond the walls' lines, under the visible walls

// The see-through trigger: a box that follows the truck along the camera's line of sight to
// it, as wide as the largest truck and long enough to reach over a tower's roof, so buildings
// that would hide the truck are drawn see-through and those beside the line keep their looks.
constexpr float kSeeThroughAim = 3.0f;  // the line's height over the truck's base
constexpr glm::vec3 kSeeThroughSize{14.0f, 10.0f, 44.0f};
constexpr glm::vec4 kSeeThroughColour{1.0f, 1.0f, 1.0f, 0.35f};

// The drive state machine on the truck's own object; the hammer arm has its own.
std::shared_ptr<const AnimatorController> truck_drive_controller() {
  static const auto controller = [] {
    AnimatorController c;
    c.states.push_back(
        {.name = "Idle", .transitions = {{"Drive", "Speed_f", 0.0f, true}, {"Drive", "Speed_f", 0.0f, false}}});
    c.states.push_back({.name = "Drive"});
    c.parameters = {{"Speed_f", 0.0f}, {Player::kTurnParameter, 0.0f}};
    return std::make_shared<const AnimatorController>(std::move(c));
  }();
  return controller;
}

void add_player_driving(SceneObject& truck) {
  add_truck_body(truck);
  truck.add<Animator>(truck_drive_controller());
  auto& player = truck.add<Player>();
  player.moveSpeed = kPlayerMoveSpeed;
  player.RotateSpeed = kPlayerRotateSpeed;
}

void add_ground_and_walls(SceneObject& ground, SceneObject& walls) {
  const auto& a = models::kArena;
  const glm::vec3 centre{(a.min_x + a.max_x) * 0.5f, 0.0f, (a.min_z + a.max_z) * 0.5f};
  const glm::vec2 size{a.max_x - a.min_x, a.max_z - a.min_z};
  auto& floor = ground.add<BoxCollider>();
  floor.size = {size.x + 2.0f * kGroundMargin, kGroundThickness, size.y + 2.0f * kGroundMargin};
  floor.center = centre - glm::vec3(0.0f, kGroundThickness * 0.5f, 0.0f);
  floor.blocks_trucks = false;
  // Each wall is solid everywhere beyond its line, so however deep a truck is pushed or grows
  // into it, it comes back out on the arena's side.
  const struct {
    glm::vec3 point, inward;
  } sides[] = {
      {{centre.x, 0.0f, a.min_z}, {0.0f, 0.0f, 1.0f}},
      {{centre.x, 0.0f, a.max_z}, {0.0f, 0.0f, -1.0f}},
      {{a.min_x, 0.0f, centre.z}, {1.0f, 0.0f, 0.0f}},
      {{a.max_x, 0.0f, centre.z}, {-1.0f, 0.0f, 0.0f}},
  };
  for (const auto& side : sides) {
    auto& wall = walls.add<HalfSpaceCollider>();
    wall.center = side.point;
    wall.normal = side.inward;
  }
}

void add_see_through_trigger(Engine& engine, SceneObject& truck) {
  SceneObject& trigger = engine.create("SeeThrough");
  const glm::vec3 aim = truck.position() + glm::vec3(0.0f, kSeeThroughAim, 0.0f);
  trigger.set_position(aim + glm::normalize(kCameraOffset) * (kSeeThroughSize.z * 0.5f));
  trigger.look_at(aim);
  trigger.add<RigidBody>().set_kinematic(true);
  auto& box = trigger.add<BoxCollider>();
  box.size = kSeeThroughSize;
  box.is_trigger = true;
  trigger.add<Movement>().player = truck;
  trigger.add<BuildingTransparent>().newmat =
      std::make_shared<Material>(Material{"see-through", kSeeThroughColour, true});
}

void add_joystick(Engine& engine, SceneObject& canvas) {
  auto& joystick = engine.create("Joystick", &canvas).add<Joystick>();
  joystick.rest_point = hud::kJoystickRest;
  joystick.movement_range = hud::kJoystickRange;
  joystick.touch_radius = hud::kJoystickTouchRadius;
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
  auto& kill_image = make_label(engine, canvas, "enemykillimage", "YOU WERE WRECKED!", false);
  auto& time1 = make_label(engine, canvas, "time1", "3", false);
  auto& time2 = make_label(engine, canvas, "time2", "2", false);
  auto& time3 = make_label(engine, canvas, "time3", "1", false);
  SceneObject& respawn_camera = make_panel(engine, canvas, "camera", false);
  canvas.add<Canvas>();
  hud::place(*scoretext.get<Text>(), hud::kScore);
  hud::place(*timer_label.get<Text>(), hud::kClock);
  hud::place(*levelfailed.get<Text>(), hud::kBanner);
  hud::place(*kill_image.get<Text>(), hud::kWreckBanner);
  for (SceneObject* count : {&time1, &time2, &time3}) hud::place(*count->get<Text>(), hud::kCountdown);

  SceneObject& player = engine.create("Truck1");
  player.set_tag(names::tags::Player);
  player.set_position(scoremanager::kPlayerSpawn);
  SceneObject& player_model = models::add_truck_model(engine, player, 0, models::palette::kPlayerPaint);
  models::add_weapon_model(engine, *find_part(player_model, "HammerArm"), 0, "Truck1 Weapon 1");
  add_player_driving(player);
  add_player_hammer(player);
  add_growth_and_popups(engine, canvas, player);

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
    SceneObject& model = models::add_truck_model(engine, rival, 0, models::palette::kRivalPaint[n]);
    models::add_weapon_model(engine, *find_part(model, "HammerArm"), 0, "Weapon " + std::to_string(n + 1));
    add_rival_body_and_hammer(rival, n);
  }
  add_demo_wrecks(engine);

  clock.timerLabel = *timer_label.get<Text>();
  clock.levelfailedtext = levelfailed;

  // The start panel stays up until its button starts the rivals.
  add_match_screens(engine, canvas, levelfailed);

  models::add_arena_models(engine);
  add_demo_buildings(engine, canvas);
  add_ground_and_walls(engine.find_required("Ground"), engine.find_required("Walls"));
  add_joystick(engine, canvas);
  auto& autopilot = engine.create("Autopilot").add<Autopilot>();
  autopilot.truck = player;
  autopilot.set_enabled(false);
  SceneLook& look = engine.system<SceneLook>();
  look.sky = models::day_sky();
  look.fog_start = models::kArenaView.fog_start;
  look.fog_end = models::kArenaView.fog_end;
  SceneObject& camera = engine.create("Main Camera");
  auto& eye = camera.add<Camera>();
  eye.field_of_view = kCameraFieldOfView;
  eye.far_clip = models::kArenaView.far_clip;
  camera.set_position(scoremanager::kPlayerSpawn + kCameraOffset);
  camera.set_rotation(euler_degrees(kCameraAngles));
  camera.add<Movement>().player = player;
  add_see_through_trigger(engine, player);
  add_demo_feel(engine);
  add_tutorial_arrow(engine, player);
}

}  // namespace wy::scenes
