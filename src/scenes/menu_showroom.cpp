#include "scenes/menu_showroom.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/canvas.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/scene_models.hpp"
#include "scenes/models/shapes.hpp"
#include "scenes/showroom.hpp"

namespace wy::scenes {
namespace {

namespace palette = models::palette;

// A showroom camera looking over the floor; the trucks stand on it where the framing puts them.
constexpr glm::vec3 kCameraAt{0.0f, 8.0f, -17.0f};
constexpr glm::vec3 kCameraAngles{19.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 40.0f;
constexpr float kTurnDegreesPerSecond = 24.0f;
constexpr float kPlateHeight = 0.2f;
constexpr float kPlateRim = 0.3f;     // round the truck's sweep
constexpr float kFloorHalf = 114.0f;  // whole cells of the grid
constexpr float kFloorLines = 6.0f;   // the showroom floor's painted grid
constexpr float kLineWidth = 0.12f;
constexpr float kFogStart = 45.0f;  // the grid fades into the horizon before its lines crowd
constexpr float kFogEnd = 110.0f;

// The framing, in reference pixels: the room a stand keeps from the buttons and the screen's
// edges; beside the column a stand stays close to it and about level with the rows.
constexpr float kGap = 16.0f;
constexpr float kSideRoomWidth = 340.0f;
constexpr float kSideRoomLow = -250.0f;
constexpr float kSideRoomHigh = 150.0f;
constexpr int kRingPoints = 16;
constexpr int kFitSteps = 12;

// A box of the canvas, in reference pixels from the middle of the screen.
struct Room {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool holds(const Room& other) const {
    constexpr float kSlack = 0.5f;
    return other.min.x >= min.x - kSlack && other.min.y >= min.y - kSlack && other.max.x <= max.x + kSlack &&
           other.max.y <= max.y + kSlack;
  }
};

struct Placement {
  glm::vec3 at{0.0f};
  float scale = 0.0f;
  float width = 0.0f;  // shown, in reference pixels
};

// Where the camera shows a stand of the outline, at its base and scale.
Room shown(const Camera& camera, const glm::ivec2& screen, float pixels_per_unit, const std::vector<glm::vec3>& outline,
           const glm::vec3& at, float scale) {
  Room box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  const glm::vec2 middle = glm::vec2(screen) * 0.5f;
  for (const glm::vec3& point : outline) {
    const glm::vec3 p = camera.world_to_screen(at + point * scale, glm::vec2(screen));
    const glm::vec2 on_canvas = (glm::vec2(p) - middle) / pixels_per_unit;
    box.min = glm::min(box.min, on_canvas);
    box.max = glm::max(box.max, on_canvas);
  }
  return box;
}

// The point of the floor that shows at a point of the canvas: the camera's field spans the
// screen's shorter side as the canvas's reference height does.
std::optional<glm::vec3> floor_at(const Camera& camera, glm::vec2 on_canvas, float half_shorter_side) {
  const SceneObject& eye = camera.object();
  const float spread = std::tan(glm::radians(camera.field_of_view) * 0.5f) / half_shorter_side;
  const glm::vec3 ray = eye.forward() + eye.right() * (on_canvas.x * spread) + eye.up() * (on_canvas.y * spread);
  if (ray.y >= -1e-4f) return std::nullopt;  // at or above the horizon
  const glm::vec3 from = camera.eye();
  return from + ray * (-from.y / ray.y);
}

// The largest stand, up to full size, that the room holds whole, and where it stands.
std::optional<Placement> fit(const Camera& camera, const glm::ivec2& screen, const CanvasFrame& frame,
                             const std::vector<glm::vec3>& outline, const Room& room) {
  if (room.size().x <= 0.0f || room.size().y <= 0.0f) return std::nullopt;
  const float half_shorter = std::min(frame.extent.x, frame.extent.y) * 0.5f;
  glm::vec2 aim = room.centre();
  float scale = 1.0f;
  for (int step = 0; step < kFitSteps; ++step) {
    const std::optional<glm::vec3> at = floor_at(camera, aim, half_shorter);
    if (!at) return std::nullopt;
    const glm::vec2 size = shown(camera, screen, frame.scale, outline, *at, scale).size();
    scale = std::min(1.0f, scale * std::min(room.size().x / size.x, room.size().y / size.y));
    aim += room.centre() - shown(camera, screen, frame.scale, outline, *at, scale).centre();
  }
  // The steps close in from either side; what is left over shrinks the stand until it fits.
  const std::optional<glm::vec3> at = floor_at(camera, aim, half_shorter);
  if (!at) return std::nullopt;
  while (scale > 0.0f && !room.holds(shown(camera, screen, frame.scale, outline, *at, scale))) scale -= 0.01f;
  return Placement{*at, scale, shown(camera, screen, frame.scale, outline, *at, scale).size().x};
}

// The cylinder a turning truck sweeps, from its base: both trucks' alike, so the two stands
// mirror each other.
struct Sweep {
  float radius = 0.0f;
  float top = 0.0f;
};
Sweep swept_by(const std::array<SceneObject*, 2>& trucks) {
  Sweep sweep;
  for (SceneObject* truck : trucks) {
    const glm::vec3 base = truck->position();
    std::vector<MeshRenderer*> renderers;
    truck->collect_in_children(renderers);
    for (const MeshRenderer* renderer : renderers) {
      const glm::vec3 low = renderer->mesh->bounds_min();
      const glm::vec3 high = renderer->mesh->bounds_max();
      const glm::mat4 to_world = renderer->object().world_matrix();
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
        const glm::vec3 offset = glm::vec3(to_world * glm::vec4(local, 1.0f)) - base;
        sweep.radius = std::max(sweep.radius, std::hypot(offset.x, offset.z));
        sweep.top = std::max(sweep.top, offset.y);
      }
    }
  }
  return sweep;
}

// The points a stand shows at full size, from its base: its plate's rim and the top of the
// truck's sweep.
std::vector<glm::vec3> stand_outline(const Sweep& sweep) {
  std::vector<glm::vec3> outline;
  for (int n = 0; n < kRingPoints; ++n) {
    const float angle = glm::two_pi<float>() * static_cast<float>(n) / kRingPoints;
    const glm::vec2 round{std::cos(angle), std::sin(angle)};
    const float rim = sweep.radius + kPlateRim;
    outline.emplace_back(round.x * rim, 0.0f, round.y * rim);
    outline.emplace_back(round.x * sweep.radius, kPlateHeight + sweep.top, round.y * sweep.radius);
  }
  return outline;
}

void add_floor(Engine& engine) {
  SceneObject& floor = engine.create("Floor");
  auto mesh = std::make_shared<Mesh>();
  // Fog is reckoned per vertex, so the floor is cut into cells, its grid lines with them.
  for (float x = -kFloorHalf; x < kFloorHalf; x += kFloorLines)
    for (float z = -kFloorHalf; z < kFloorHalf; z += kFloorLines) {
      models::add_ground_quad(*mesh, x, z, x + kFloorLines, z + kFloorLines, 0.0f, palette::kAsphalt);
      models::add_ground_quad(*mesh, x - kLineWidth, z, x + kLineWidth, z + kFloorLines, 0.01f, palette::kKerb);
      models::add_ground_quad(*mesh, x, z - kLineWidth, x + kFloorLines, z + kLineWidth, 0.01f, palette::kKerb);
    }
  auto& look = floor.add<MeshRenderer>();
  look.mesh = std::move(mesh);
  look.material = std::make_shared<Material>(Material{"showroom floor", palette::kWhite, false});
}

}  // namespace

void ShowroomFraming::update() {
  const glm::ivec2 screen = screen_size();
  const Camera* camera = main_camera(engine());
  if (screen == framed_for_ || camera == nullptr || screen.x <= 0 || screen.y <= 0) return;
  framed_for_ = screen;
  const CanvasFrame frame = canvas_frame(Canvas{}, screen);
  const glm::vec2 half = frame.extent * 0.5f;
  const glm::vec2 safe = frame.safe_max - half;
  const float corner_top = -safe.y + room.corner_row_top + kGap;
  // Left of the column, level with its rows; or under the rows, left of the middle.
  const float side_inner = room.column_half_width + kGap;
  const Room beside{{-std::min(half.x - kGap, side_inner + kSideRoomWidth), std::max(kSideRoomLow, corner_top)},
                    {-side_inner, std::min(kSideRoomHigh, safe.y - room.settings_bottom - kGap)}};
  const Room under{{-half.x + kGap, corner_top}, {-kGap * 0.5f, room.rows_bottom - kGap}};
  std::optional<Placement> best;
  for (const Room& r : {beside, under}) {
    const std::optional<Placement> placed = fit(*camera, screen, frame, outline, r);
    if (placed && (!best || placed->width > best->width)) best = placed;
  }
  for (std::size_t side = 0; side < stands.size(); ++side) {
    SceneObject& stand = *stands[side];
    stand.set_active(best && best->scale > 0.0f && best->width >= kSmallestWidth);
    if (!stand.active_self()) continue;
    stand.set_position({side == 0 ? best->at.x : -best->at.x, best->at.y, best->at.z});
    stand.set_local_scale(best->scale);
  }
}

void add_menu_showroom(Engine& engine, const MenuRoom& room) {
  SceneLook& look = engine.system<SceneLook>();
  look.sky = models::day_sky();
  look.fog_start = kFogStart;
  look.fog_end = kFogEnd;
  add_floor(engine);

  const struct {
    const char* name;
    int kind;
    int weapon;
    glm::vec4 paint;
    float side;
  } trucks[] = {{"Left", 2, 0, palette::kPlayerPaint, -1.0f}, {"Right", 1, 1, palette::kRivalPaint[1], 1.0f}};
  auto& framing = engine.create("ShowroomFraming").add<ShowroomFraming>();
  framing.room = room;
  std::array<SceneObject*, 2> shown{};
  for (std::size_t n = 0; n < 2; ++n) {
    const auto& t = trucks[n];
    SceneObject& stand = engine.create(std::string("ShowStand") + t.name);
    SceneObject& truck = engine.create(std::string("ShowTruck") + t.name, &stand);
    truck.set_local_position({0.0f, kPlateHeight, 0.0f});
    truck.set_rotation(euler_degrees({0.0f, t.side * 135.0f, 0.0f}));
    SceneObject& model = models::add_truck_model(engine, truck, t.kind, t.paint);
    for (SceneObject* part : model.children()) {
      const bool arm = part->name() == "HammerArm";
      part->set_name(part->name() + " " + truck.name());
      if (arm) models::add_weapon_model(engine, *part, t.weapon, "Weapon " + truck.name());
    }
    truck.add<Turntable>().degrees_per_second = -t.side * kTurnDegreesPerSecond;
    framing.stands[n] = stand;
    shown[n] = &truck;
  }
  const Sweep sweep = swept_by(shown);
  framing.outline = stand_outline(sweep);
  const std::shared_ptr<const Mesh> plate = round_stand_mesh(sweep.radius, kPlateHeight, kPlateRim, palette::kPavement);
  for (const Ref<SceneObject>& stand : framing.stands) {
    SceneObject& plate_object = engine.create(stand->name() + "Plate", stand.get());
    plate_object.set_local_position({0.0f, kPlateHeight * 0.5f, 0.0f});
    plate_object.set_local_rotation(euler_degrees({0.0f, 0.0f, 90.0f}));  // the cylinder's axis up
    auto& plate_look = plate_object.add<MeshRenderer>();
    plate_look.mesh = plate;
    plate_look.material = std::make_shared<Material>(Material{"showroom plate", palette::kWhite, false});
  }

  SceneObject& camera = engine.create("Main Camera");
  camera.add<Camera>().field_of_view = kCameraFieldOfView;
  camera.set_position(kCameraAt);
  camera.set_rotation(euler_degrees(kCameraAngles));
}

}  // namespace wy::scenes
