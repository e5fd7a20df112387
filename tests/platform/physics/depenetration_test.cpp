// Script-moved trucks kept out of what blocks them.
#include <algorithm>
#include <functional>

#include "platform/physics/physics_fixture.hpp"

namespace wy::test {
namespace {

// Drives its object a fixed step along +x every physics step, as a truck's script does.
class Drive : public Component {
 public:
  explicit Drive(float step) : step_(step) {}
  void fixed_update() override { object().translate({step_, 0.0f, 0.0f}); }

 private:
  float step_;
};

// Drives its object a fixed step every physics step, level, the way its nose points.
class DriveForward : public Component {
 public:
  explicit DriveForward(float step) : step_(step) {}
  void fixed_update() override {
    const glm::vec3 f = object().forward();
    object().set_position(object().position() + glm::normalize(glm::vec3(f.x, 0.0f, f.z)) * step_);
  }

 private:
  float step_;
};

struct BlockCase {
  const char* name;
  std::function<void(PhysicsFixture&)> obstacle;  // something whose near face is at x = 4.5
  bool blocks;
};

class TruckBlocking : public PhysicsFixture, public ::testing::WithParamInterface<BlockCase> {};

// Trucks' heights are pinned: the ground holds none of them.
void make_truck_floor(PhysicsFixture& f) { f.make_floor().get<BoxCollider>()->blocks_trucks = false; }

TEST_P(TruckBlocking, StopsAtBlockersOnlyAndKeepsItsHeight) {
  make_truck_floor(*this);
  GetParam().obstacle(*this);
  SceneObject& truck = make_box("Truck", {0.0f, 0.45f, 0.0f});  // dips 0.05 into the ground
  make_kinematic(truck).set_blocked_by_solids(true);
  truck.add<Drive>(0.2f);
  simulate(1.0);  // 12 units of travel asked for
  if (GetParam().blocks) {
    EXPECT_NEAR(truck.position().x, 4.0f, 0.05f) << "its face rests on the obstacle's face";
  } else {
    EXPECT_NEAR(truck.position().x, 12.0f, 1e-3f);
  }
  EXPECT_NEAR(truck.position().y, 0.45f, 1e-6f) << "the ground is no blocker";
  EXPECT_NEAR(truck.position().z, 0.0f, 1e-3f);
}

const BlockCase kBlockCases[] = {
    {"StaticWall",
     [](auto& f) {
       f.make_box("Wall", {5.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 10.0f});
     },
     true},
    {"HalfSpace",
     [](auto& f) {
       auto& wall = f.engine.create("Wall").template add<HalfSpaceCollider>();
       wall.center = {4.5f, 0.0f, 0.0f};
       wall.normal = {-1.0f, 0.0f, 0.0f};
     },
     true},
    {"AnotherTruck",
     [](auto& f) {
       f.make_kinematic(f.make_box("Other", {5.0f, 0.45f, 0.0f})).set_blocked_by_solids(true);
     },
     false},
    {"Trigger",
     [](auto& f) {
       f.make_box("Zone", {5.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 10.0f}).template get<BoxCollider>()->is_trigger = true;
     },
     false},
    {"StaticThatTrucksSmash",
     [](auto& f) {
       f.make_box("House", {5.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 10.0f}).template get<BoxCollider>()->blocks_trucks = false;
     },
     false},
    {"KinematicHammer",
     [](auto& f) {
       f.make_kinematic(f.make_box("Hammer", {5.0f, 1.0f, 0.0f}));
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Obstacles, TruckBlocking, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, TruckSlidesAlongAWallItMeetsAtAnAngle) {
  make_box("Wall", {5.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 40.0f});
  SceneObject& truck = make_box("Truck", {0.0f, 0.5f, 0.0f});
  make_kinematic(truck).set_blocked_by_solids(true);
  truck.set_rotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  truck.add<Drive>(0.1f);  // along its own x: diagonally into the wall
  simulate(2.0);
  EXPECT_LT(truck.position().x, 4.5f);
  EXPECT_GT(truck.position().z, 5.0f) << "the part of the move along the wall is kept";
}

// The farthest any corner of the truck's box lies beyond the plane x = 4.5.
float beyond_wall(const SceneObject& truck) {
  const ColliderGeometry g = truck.get<BoxCollider>()->geometry();
  float farthest = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    farthest = std::max(farthest, (g.position + g.rotation * (g.half_extents * sign)).x - 4.5f);
  }
  return farthest;
}

struct WallCase {
  const char* name;
  float scale;
  float heading_degrees;  // from straight at the wall
  float step;             // per physics step, along the truck's own forward axis
  float pitch_degrees;    // nose up, as a rival facing a tower's top
};

class TruckAtAWall : public PhysicsFixture, public ::testing::WithParamInterface<WallCase> {};

// A wall holds a truck of any size at any speed and angle, however steep the contact: it
// comes to rest with its box on its own side and never over or through.
TEST_P(TruckAtAWall, NeverCrossesIt) {
  const WallCase& c = GetParam();
  make_truck_floor(*this);
  auto& wall = engine.create("Wall").add<HalfSpaceCollider>();
  wall.center = {4.5f, 0.0f, 0.0f};
  wall.normal = {-1.0f, 0.0f, 0.0f};
  SceneObject& truck = make_box("Truck", {-3.0f * c.scale, 0.04f, 0.0f}, {2.0f, 1.5f, 4.2f});
  truck.get<BoxCollider>()->center = {0.0f, 0.75f, 0.0f};
  truck.set_local_scale(c.scale);
  make_kinematic(truck).set_blocked_by_solids(true);
  truck.set_rotation(glm::angleAxis(glm::radians(90.0f - c.heading_degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                     glm::angleAxis(glm::radians(-c.pitch_degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
  truck.add<DriveForward>(c.step);
  float worst = -1e9f;
  for (int frame = 0; frame < 240; ++frame) {
    engine.run_frame();
    worst = std::max(worst, beyond_wall(truck));
  }
  EXPECT_LE(worst, 0.05f) << "no corner ever ends a step inside the wall";
  EXPECT_GT(worst, -0.5f) << "it reached the wall";
}

const WallCase kWallCases[] = {
    {"SmallHeadOn", 1.0f, 0.0f, 0.25f, 0.0f},          {"SmallGlancing", 1.0f, 80.0f, 0.25f, 0.0f},
    {"GrownRivalAtAnAngle", 3.2f, 35.0f, 0.15f, 0.0f}, {"GrownRivalNoseUp", 3.2f, 10.0f, 0.15f, 64.0f},
    {"LargestHeadOn", 4.8f, 0.0f, 0.25f, 0.0f},        {"LargestFast", 4.8f, 20.0f, 3.0f, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Trucks, TruckAtAWall, ::testing::ValuesIn(kWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A truck that grows against a wall, or is put down across it, comes out on its own side,
// however deep it reaches in.
TEST_F(PhysicsFixture, ATruckGrownOrPutAcrossAWallComesOutOnItsOwnSide) {
  make_truck_floor(*this);
  auto& wall = engine.create("Wall").add<HalfSpaceCollider>();
  wall.center = {4.5f, 0.0f, 0.0f};
  wall.normal = {-1.0f, 0.0f, 0.0f};
  SceneObject& truck = make_box("Truck", {2.4f, 0.04f, 0.0f}, {2.0f, 1.5f, 4.2f});
  make_kinematic(truck).set_blocked_by_solids(true);
  truck.set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));  // nose to the wall
  frames(1);
  ASSERT_NEAR(beyond_wall(truck), 0.0f, 0.05f);
  truck.set_local_scale(4.8f);  // its nose 8 units into the wall at once
  frames(1);
  EXPECT_NEAR(beyond_wall(truck), 0.0f, 0.05f);
  truck.set_position({6.0f, 0.04f, 3.0f});  // its middle beyond the wall
  frames(1);
  EXPECT_NEAR(beyond_wall(truck), 0.0f, 0.05f);
}

// A truck creeping over a low box, whose contact points straight down, is still moved
// sideways, never up or down: the height pin is the truck's own.
TEST_F(PhysicsFixture, AContactStraightDownStillMovesTheTruckSideways) {
  make_truck_floor(*this);
  make_box("Kerb", {0.0f, 0.25f, 0.0f}, {6.0f, 0.5f, 6.0f});
  SceneObject& truck = make_box("Truck", {0.5f, 0.95f, 0.0f}, {2.0f, 1.0f, 2.0f});  // 0.05 into its top
  make_kinematic(truck).set_blocked_by_solids(true);
  truck.add<DriveForward>(0.01f);
  frames(60);
  EXPECT_NEAR(truck.position().y, 0.95f, 1e-6f);
  EXPECT_GT(truck.position().x, 3.9f) << "off the kerb on the side it stood";
}

}  // namespace
}  // namespace wy::test
