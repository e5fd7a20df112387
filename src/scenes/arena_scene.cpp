#include "scenes/arena_scene.hpp"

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
#include "scenes/contact_layers.hpp"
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
#include "scenes/player_trucks.hpp"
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

void add_ground_and_walls(SceneObject& ground, SceneObject& walls) {
  const auto& a = models::kArena;
  const glm::vec3 centre{(a.min_x + a.max_x) * 0.5f, 0.0f, (a.min_z + a.max_z) * 0.5f};
  const glm::vec2 size{a.max_x - a.min_x, a.max_z - a.min_z};
  auto& floor = ground.add<BoxCollider>();
  floor.size = {size.x + 2.0f * kGroundMargin, kGroundThickness, size.y + 2.0f * kGroundMargin};
  floor.center = centre - glm::vec3(0.0f, kGroundThickness * 0.5f, 0.0f);
  floor.blocks_trucks = false;
  floor.meets_kinematic = false;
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

Movement& add_see_through_trigger(Engine& engine, SceneObject& truck) {
  SceneObject& trigger = engine.create("SeeThrough");
  const glm::vec3 aim = truck.position() + glm::vec3(0.0f, kSeeThroughAim, 0.0f);
  trigger.set_position(aim + glm::normalize(kCameraOffset) * (kSeeThroughSize.z * 0.5f));
  trigger.look_at(aim);
  trigger.add<RigidBody>().set_kinematic(true);
  auto& box = trigger.add<BoxCollider>();
  box.size = kSeeThroughSize;
  box.is_trigger = true;
  box.layer = contact_layers::kSeeThrough;
  box.meets = contact_layers::kBuildings;
  auto& follow = trigger.add<Movement>();
  follow.player = truck;
  trigger.add<BuildingTransparent>().newmat =
      std::make_shared<Material>(Material{"see-through", kSeeThroughColour, true});
  return follow;
}

void add_joystick(Engine& engine, SceneObject& canvas) {
  auto& joystick = engine.create("Joystick", &canvas).add<Joystick>();
  joystick.rest_point = hud::kJoystickRest;
  joystick.movement_range = hud::kJoystickRange;
  joystick.touch_radius = hud::kJoystickTouchRadius;
}

// A paint index out of the table (never stored, or stored by something else) paints the first.
glm::vec4 paint_numbered(int number) {
  const bool known = number >= 0 && number < models::palette::kTruckPaintCount;
  return models::palette::kTruckPaints[known ? number : 0];
}

// Under snow the fog closes in sooner, and small houses pay nothing here: the guide shows a shop.
constexpr float kSnowFogStart = 60.0f;

}  // namespace

void build_arena(Engine& engine, const ArenaStyle& style) {
  // Start order: the controller first, then the spawners, then everything that reads its _instance.
  SceneObject& controller_object = engine.create("scoremanager");
  auto& controller = controller_object.add<scoremanager>();
  const TruckSpawners spawners = add_truck_spawners(engine);
  PlayerTruckFollowers& followers = *spawners.followers;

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

  const PlayerTrucks trucks = add_player_trucks(engine, style.player_paint);
  wire_truck_spawners(spawners, trucks);
  SceneObject& player = *trucks.trucks[0];  // until the spawner picks
  followers.riders.emplace_back(add_growth_and_popups(engine, canvas, trucks.trucks));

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
    models::add_weapon_model(engine, *find_part(model, "HammerArm"), 0, "Hammer " + std::to_string(n + 1) + " Head");
    add_rival_body_and_hammer(rival, n);
  }
  add_demo_wrecks(engine, trucks.trucks);

  clock.timerLabel = *timer_label.get<Text>();
  clock.levelfailedtext = levelfailed;

  // The start panel stays up until its button starts the rivals.
  add_match_screens(engine, canvas, levelfailed, style.player_paint).skybox = style.later_sky;

  models::add_arena_models(engine, style.season);
  add_demo_buildings(engine, canvas, style.season);
  add_ground_and_walls(engine.find_required("Ground"), engine.find_required("Walls"));
  add_joystick(engine, canvas);
  auto& autopilot = engine.create("Autopilot").add<Autopilot>();
  autopilot.truck = player;
  autopilot.set_enabled(false);
  followers.driver = autopilot;
  SceneLook& look = engine.system<SceneLook>();
  look.sky = style.sky;
  look.fog_start = style.fog_start;
  look.fog_end = models::kArenaView.fog_end;
  SceneObject& camera = engine.create("Main Camera");
  auto& eye = camera.add<Camera>();
  eye.field_of_view = kCameraFieldOfView;
  eye.far_clip = models::kArenaView.far_clip;
  camera.set_position(scoremanager::kPlayerSpawn + kCameraOffset);
  camera.set_rotation(euler_degrees(kCameraAngles));
  followers.followers.emplace_back(camera.add<Movement>());
  followers.followers.back()->player = player;
  followers.followers.emplace_back(add_see_through_trigger(engine, player));
  for (const Ref<SceneObject>& rider : add_demo_feel(engine, trucks.trucks)) followers.riders.push_back(rider);
  followers.followers.emplace_back(*add_tutorial_arrow(engine, player, style.first_points).get<Movement>());
}

void build_demo(Engine& engine) {
  build_arena(engine, {.season = models::Season::Summer,
                       .sky = models::day_sky(),
                       .later_sky = models::sunset_sky(),
                       .fog_start = models::kArenaView.fog_start,
                       .player_paint = models::palette::kPlayerPaint,
                       .first_points = BuildingKind::Small});
}

void build_snow1(Engine& engine) {
  build_arena(engine, {.season = models::Season::Winter,
                       .sky = models::winter_sky(),
                       .later_sky = models::winter_dusk_sky(),
                       .fog_start = kSnowFogStart,
                       .player_paint = paint_numbered(engine.settings().get_int(names::keys::ColorNumber)),
                       .first_points = BuildingKind::Medium});
}

}  // namespace wy::scenes
