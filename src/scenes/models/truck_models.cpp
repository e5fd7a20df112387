#include "scenes/models/truck_models.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "scenes/models/palette.hpp"
#include "scenes/models/shapes.hpp"

namespace wy::models {
namespace {

struct TruckShape {
  const char* name;
  glm::vec3 chassis;  // size; its centre sits at chassis_y above the ground
  float chassis_y;
  glm::vec3 cab;   // size
  float cab_z;     // centre of the cab along z
  glm::vec3 load;  // the bed, tipper or box behind the cab; zero for none
  float load_z;
  float wheel_radius;
  float wheel_width;
  float axle_z;    // front and rear axles at ±axle_z
  bool bed_walls;  // an open bed (walls only) rather than a solid load
};

constexpr std::array<TruckShape, kTruckKinds> kShapes = {{
    {"pickup",
     {2.0f, 0.55f, 4.2f},
     0.61f,
     {1.8f, 0.95f, 1.5f},
     0.9f,
     {1.9f, 0.45f, 2.0f},
     -1.0f,
     0.5f,
     0.42f,
     1.35f,
     true},
    {"dump truck",
     {2.0f, 0.6f, 4.2f},
     0.66f,
     {1.9f, 1.1f, 1.2f},
     1.45f,
     {2.0f, 1.0f, 2.4f},
     -0.75f,
     0.55f,
     0.42f,
     1.35f,
     false},
    {"monster truck",
     {1.8f, 0.6f, 3.8f},
     1.02f,
     {1.6f, 0.85f, 1.6f},
     0.4f,
     {1.7f, 0.35f, 1.3f},
     -1.2f,
     0.8f,
     0.56f,
     1.3f,
     true},
    {"box van",
     {2.0f, 0.5f, 4.2f},
     0.61f,
     {1.9f, 1.2f, 1.1f},
     1.5f,
     {2.0f, 1.6f, 2.8f},
     -0.55f,
     0.5f,
     0.42f,
     1.4f,
     false},
}};

// How far forward a hammer's pivot may sit (the pickup's, just behind its cab).
constexpr float kFurthestMount = -0.2f;

Mesh build_truck(const TruckShape& s) {
  using namespace palette;
  Mesh m;
  m.name = s.name;
  const float wheel_y = s.wheel_radius;
  for (float z : {-s.axle_z, s.axle_z}) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (s.chassis.x * 0.5f + s.wheel_width * 0.35f);
      add_cylinder_x(m, s.wheel_radius, s.wheel_width, {x, wheel_y, z}, kTyre);
      add_cylinder_x(m, s.wheel_radius * 0.45f, s.wheel_width + 0.06f, {x, wheel_y, z}, kHub, 8);
    }
  }
  const float top = s.chassis_y + s.chassis.y * 0.5f;
  add_box(m, s.chassis, {0.0f, s.chassis_y, 0.0f}, kWhite);
  add_box(m, {s.chassis.x * 0.8f, 0.25f, s.chassis.z * 0.9f}, {0.0f, s.chassis_y - s.chassis.y * 0.5f - 0.1f, 0.0f},
          kChassis);
  // Cab with a dark windscreen and side windows.
  const glm::vec3 cab_centre{0.0f, top + s.cab.y * 0.5f, s.cab_z};
  add_box(m, s.cab, cab_centre, kWhite);
  add_box(m, {s.cab.x * 0.86f, s.cab.y * 0.45f, 0.06f}, cab_centre + glm::vec3(0.0f, s.cab.y * 0.15f, s.cab.z * 0.5f),
          kTruckGlass);
  add_box(m, {s.cab.x + 0.06f, s.cab.y * 0.4f, s.cab.z * 0.6f}, cab_centre + glm::vec3(0.0f, s.cab.y * 0.15f, 0.0f),
          kTruckGlass);
  add_box(m, {s.cab.x * 0.9f, 0.12f, 0.3f}, {0.0f, s.chassis_y, s.chassis.z * 0.5f + 0.1f}, kChassis);  // bumper
  if (s.bed_walls) {
    const float wall = 0.12f;
    const glm::vec3 c{0.0f, top + s.load.y * 0.5f, s.load_z};
    for (float side : {-1.0f, 1.0f})
      add_box(m, {wall, s.load.y, s.load.z}, c + glm::vec3(side * (s.load.x - wall) * 0.5f, 0.0f, 0.0f), kWhite);
    add_box(m, {s.load.x, s.load.y, wall}, c - glm::vec3(0.0f, 0.0f, (s.load.z - wall) * 0.5f), kWhite);
  } else {
    add_box(m, s.load, {0.0f, top + s.load.y * 0.5f, s.load_z}, kWhite);
    add_box(m, {s.load.x + 0.04f, 0.12f, s.load.z + 0.04f}, {0.0f, top + s.load.y * 0.75f, s.load_z}, kChassis);
  }
  return m;
}

// Every weapon's arm starts at a dark pivot block on the truck.
void add_pivot(Mesh& m) { add_box(m, {0.5f, 0.4f, 0.5f}, {0.0f, 0.0f, 0.0f}, palette::kChassis); }

Mesh build_hammer() {
  using namespace palette;
  Mesh m;
  m.name = "hammer";
  add_pivot(m);
  add_box(m, {0.22f, 2.2f, 0.22f}, {0.0f, 1.1f, 0.0f}, kHandle);     // the arm
  add_box(m, {0.7f, 0.7f, 1.5f}, {0.0f, 2.35f, 0.15f}, kSteel);      // the head
  add_box(m, {0.78f, 0.78f, 0.2f}, {0.0f, 2.35f, 0.85f}, kChassis);  // the striking face
  return m;
}

// A yellow boom ending in a short chain of links, each turned a quarter from the last, and a
// heavy dark ball with a bright band round it, so it reads as round and heavy from above.
Mesh build_wrecking_ball() {
  using namespace palette;
  constexpr float kBall = 0.6f;
  constexpr glm::vec3 kBallCentre{0.0f, 2.08f, 0.25f};
  Mesh m;
  m.name = "wrecking ball";
  add_pivot(m);
  add_box(m, {0.26f, 1.1f, 0.26f}, {0.0f, 0.55f, 0.0f}, kHandle);
  for (int link = 0; link < 3; ++link) {
    const float y = 1.2f + 0.13f + static_cast<float>(link) * 0.22f;
    const glm::vec3 size = link % 2 == 0 ? glm::vec3(0.08f, 0.3f, 0.22f) : glm::vec3(0.22f, 0.3f, 0.08f);
    add_box(m, size, {0.0f, y, kBallCentre.z * static_cast<float>(link + 1) / 4.0f}, kSteel);
  }
  add_ball(m, kBall, kBallCentre, kBallIron);
  add_cylinder_x(m, kBall * 0.92f, 0.3f, kBallCentre, kHandle, 10);                     // the band, across the truck
  add_box(m, {0.3f, 0.14f, 0.3f}, kBallCentre + glm::vec3(0.0f, kBall, 0.0f), kSteel);  // the shackle
  return m;
}

// A long dark haft with a steel head and two wide red blades out to either side, edged in bright
// steel, and a beak in front, where the hammer's striking face would be.
Mesh build_axe() {
  using namespace palette;
  constexpr float kHeadY = 2.35f;
  constexpr float kBladeZ = 0.15f;
  Mesh m;
  m.name = "axe";
  add_pivot(m);
  add_box(m, {0.22f, 2.6f, 0.22f}, {0.0f, 1.3f, 0.0f}, kHaft);
  add_box(m, {0.5f, 0.7f, 0.5f}, {0.0f, kHeadY, kBladeZ}, kSteel);
  for (const float side : {-1.0f, 1.0f}) {
    // Narrow at the head, flaring to a tall edge; listed around the outline.
    std::vector<glm::vec2> blade = {{side * 0.25f, kHeadY - 0.22f},
                                    {side * 0.9f, kHeadY - 0.38f},
                                    {side * 1.0f, kHeadY},
                                    {side * 0.9f, kHeadY + 0.38f},
                                    {side * 0.25f, kHeadY + 0.22f}};
    if (side < 0.0f) std::reverse(blade.begin(), blade.end());
    add_plate_xy(m, blade, kBladeZ, 0.16f, kBladeRed);
    const std::vector<glm::vec2> edge = {{side * 0.88f, kHeadY - 0.42f},
                                         {side * 1.08f, kHeadY - 0.1f},
                                         {side * 1.08f, kHeadY + 0.1f},
                                         {side * 0.88f, kHeadY + 0.42f}};
    add_plate_xy(m, edge, kBladeZ, 0.1f, kBladeEdge);
  }
  add_spike(m, {0.0f, kHeadY, kBladeZ + 0.25f}, {0.0f, kHeadY, 0.95f}, 0.2f, kBladeEdge);
  return m;
}

}  // namespace

std::shared_ptr<const Mesh> truck_mesh(int kind) {
  static const auto meshes = [] {
    std::array<std::shared_ptr<const Mesh>, kTruckKinds> made;
    for (int k = 0; k < kTruckKinds; ++k) made[k] = std::make_shared<const Mesh>(build_truck(kShapes[k]));
    return made;
  }();
  return meshes[static_cast<std::size_t>(kind < 0 || kind >= kTruckKinds ? 0 : kind)];
}

std::shared_ptr<const Mesh> weapon_mesh(int kind) {
  static const auto meshes = [] {
    std::array<std::shared_ptr<const Mesh>, kWeaponKinds> made;
    made[0] = std::make_shared<const Mesh>(build_hammer());
    made[1] = std::make_shared<const Mesh>(build_wrecking_ball());
    made[2] = std::make_shared<const Mesh>(build_axe());
    return made;
  }();
  return meshes[static_cast<std::size_t>(kind < 0 || kind >= kWeaponKinds ? 0 : kind)];
}

glm::vec3 hammer_mount(int kind) {
  const TruckShape& s = kShapes[static_cast<std::size_t>(kind < 0 || kind >= kTruckKinds ? 0 : kind)];
  // Behind the cab, but never ahead of the pickup's: a pivot farther forward puts the raised
  // weapon higher on the screen, into the banners over the grown truck.
  return {0.0f, s.chassis_y + s.chassis.y * 0.5f + 0.2f, std::min(s.cab_z - s.cab.z * 0.5f - 0.35f, kFurthestMount)};
}

}  // namespace wy::models
