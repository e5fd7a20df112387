// Script-moved trucks kept out of what blocks them.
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

struct BlockCase {
  const char* name;
  std::function<void(PhysicsFixture&)> obstacle;  // something whose near face is at x = 4.5
  bool blocks;
};

class TruckBlocking : public PhysicsFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TruckBlocking, StopsAtBlockersOnlyAndKeepsItsHeight) {
  make_floor();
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
    {"AnotherTruck",
     [](auto& f) {
       f.make_kinematic(f.make_box("Other", {5.0f, 0.45f, 0.0f})).set_blocked_by_solids(true);
     },
     true},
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

}  // namespace
}  // namespace wy::test
