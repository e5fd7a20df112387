// The follow camera and the see-through buildings, through real trigger contacts.
#include "truck/view.hpp"

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "support/idle_controller.hpp"
#include "support/player_truck.hpp"
#include "truck/truck_control.hpp"

namespace wy {
namespace {

// Shared by the camera and the see-through tests. Buildings stand still while the trigger box is
// moved between frames, so running a frame after each move is what produces the enter and exit
// contacts.
class View : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }

  // A building of one material with a collider per entry of zs, at x.
  SceneObject& building(const char* name, float x, std::initializer_list<float> zs, const char* tag = "hurdles") {
    SceneObject& b = engine.create(name);
    b.set_tag(tag);
    b.set_position({x, 0.0f, 0.0f});
    // The material carries the building's own name, so a test can tell a restored material from a
    // replaced one, or from another building's, by name alone.
    b.add<MeshRenderer>().material = std::make_shared<Material>(Material{name});
    for (float z : zs) b.add<BoxCollider>().center = {0.0f, 0.0f, z};
    return b;
  }
  // Looks up the material worn right now. The object must exist and have a renderer with a
  // material, as nothing here checks for null.
  const std::string& material(const char* name) { return engine.find(name)->get<MeshRenderer>()->material->name; }

  // A trigger box 2 wide along x, moved by hand.
  SceneObject& trigger() {
    SceneObject& t = engine.create("SeeThrough");
    // Starts far from the buildings, which stand near x = 0, so contact begins only when a test
    // moves the box.
    t.set_position({-20.0f, 0.0f, 0.0f});
    t.add<RigidBody>().set_kinematic(true);
    auto& box = t.add<BoxCollider>();
    box.size = {2.0f, 2.0f, 10.0f};
    box.is_trigger = true;
    see_through = &t.add<BuildingTransparent>();
    see_through->newmat = std::make_shared<Material>(Material{"see-through", glm::vec4(1, 1, 1, 0.3f), true});
    return t;
  }
  int exit_lines() {
    int n = 0;
    // Adds one for each exact match. Only the last 100 log lines are looked at, so a longer test
    // could lose early ones.
    for (const auto& line : engine.log().tail(100)) n += line == "ExitCollider";
    return n;
  }

  Engine engine{SceneList{}};
  // Null until trigger() has been called.
  BuildingTransparent* see_through = nullptr;
};

// Moves its object sideways in its every-frame step.
struct Shove : Component {
  void update() override { object().set_position(object().position() + glm::vec3(0.1f, 0.0f, 0.0f)); }
};

struct FollowCase {
  const char* name;
  bool camera_first;  // made before the truck, so its own every-frame step comes first
  bool shoved;        // the truck is also moved in an every-frame step after the camera's
};
// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowCamera : public View, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowCamera, KeepsItsOffsetAndDirectionWhileTheTruckMovesAndTurns) {
  test::register_idle_controller(engine);
  const glm::quat view = euler_degrees({35.0f, 0.0f, 0.0f});
  SceneObject* camera = nullptr;
  // A lambda, so that the same camera can be made before or after the truck; the order of creation
  // is what the cases vary.
  auto make_camera = [&] {
    camera = &engine.create("Main Camera");
    // Relative to the truck's start at (40, 0.56, 0) this is the offset (0, 17, -24) that the loop
    // expects.
    camera->set_position({40.0f, 17.56f, -24.0f});
    camera->set_rotation(view);
    camera->add<Movement>();
  };
  if (GetParam().camera_first) make_camera();
  const test::PlayerTruck rig = test::make_player_truck(engine, {40.0f, 0.56f, 0.0f});
  if (!GetParam().camera_first) make_camera();
  SceneObject& truck = rig.truck;
  // Linked only now, because in the camera-first case the truck did not exist when the camera was
  // made.
  camera->get<Movement>()->player = truck;
  if (GetParam().shoved) truck.add<Shove>();
  rig.player.moveSpeed = 0.25f;
  rig.player.RotateSpeed = 3.0f;
  HVal = 0.6f;
  Vval = 0.8f;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    // Checked after every frame, since a camera lagging one step behind would be off during the
    // drive even if it caught up at the end. The first frame also covers the truck's drop from
    // 0.56 to ground height.
    ASSERT_NEAR(glm::length(camera->position() - truck.position() - glm::vec3(0.0f, 17.0f, -24.0f)), 0.0f, 1e-4f)
        << "frame " << i;
  }
  // Guards against passing with a parked truck. At 0.2 forward and 1.8 degrees per step, 90 steps
  // bend an 18-long path through 162 degrees, which still ends about 12.6 from the start.
  EXPECT_GT(glm::length(truck.position() - glm::vec3(40.0f, 0.04f, 0.0f)), 10.0f) << "it did move";
  // The truck has turned a long way by now, but the camera takes over only its position.
  EXPECT_EQ(camera->rotation(), view);
}

INSTANTIATE_TEST_SUITE_P(Moves, FollowCamera,
                         ::testing::Values(FollowCase{"TruckDrivesInItsPhysicsSteps", false, false},
                                           FollowCase{"TruckShovedAfterTheCamerasEveryFrameStep", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(View, EachBuildingGetsItsOwnMaterialBackWhateverTheOrder) {
  building("Shop", 0.0f, {0.0f});
  building("Tower", 1.5f, {-1.0f, 1.0f});  // two colliders on one object
  SceneObject& t = trigger();
  frames(1);
  t.set_position({0.0f, 0.0f, 0.0f});  // over the shop and the tower's edge
  frames(1);
  EXPECT_EQ(material("Shop"), "see-through");
  EXPECT_EQ(material("Tower"), "see-through");
  EXPECT_EQ(see_through->originalmat.size(), 2u) << "one saved material per building, not per collider";
  // The box now spans x 1.6 to 3.6 and z 0 to 10, so the tower's collider centred at z = -1 is out
  // while the one at z = 1 remains.
  t.set_position({2.6f, 0.0f, 5.0f});  // off the shop and clear of the tower's first collider
  frames(1);
  EXPECT_EQ(material("Shop"), "Shop");
  EXPECT_EQ(material("Tower"), "see-through") << "one of its colliders is still inside";
  t.set_position({-20.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(material("Tower"), "Tower");
  EXPECT_TRUE(see_through->originalmat.empty());
  // One for the shop and two for the tower, whose colliders left in different frames.
  EXPECT_EQ(exit_lines(), 3) << "once per collider that left";
}

TEST_F(View, TrucksPassingThroughChangeNothing) {
  // Built exactly like a building except for the tag, so the tag alone decides that it is ignored,
  // both on entering and on leaving.
  SceneObject& rival = building("Rival", 0.0f, {0.0f}, names::tags::Enemy);
  SceneObject& t = trigger();
  frames(1);
  t.set_position({0.0f, 0.0f, 0.0f});
  frames(1);
  t.set_position({-20.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(material("Rival"), "Rival");
  EXPECT_EQ(exit_lines(), 0);
  (void)rival;
}

TEST_F(View, BuildingLeavingWithNothingSavedIsLoggedAndKeepsItsMaterial) {
  frames(1);
  SceneObject& shop = building("Shop", 0.0f, {0.0f});
  SceneObject& t = trigger();
  t.set_position({0.0f, 0.0f, 0.0f});
  frames(1);
  see_through->originalmat.clear();  // as if the list had been emptied by another building
  // A third material, neither the see-through one nor the original, so any write on leaving would
  // show.
  shop.get<MeshRenderer>()->material = std::make_shared<Material>(Material{"painted"});
  t.set_position({-20.0f, 0.0f, 0.0f});
  frames(1);
  // The line is logged even though there is no saved material to give back.
  EXPECT_EQ(exit_lines(), 1);
  EXPECT_EQ(material("Shop"), "painted");
}

TEST_F(View, BuildingDestroyedInsideIsForgotten) {
  SceneObject& shop = building("Shop", 0.0f, {0.0f});
  building("Flat", 0.0f, {4.0f});
  SceneObject& t = trigger();
  frames(1);
  t.set_position({0.0f, 0.0f, 0.0f});
  frames(1);
  engine.destroy(shop);
  // Lets a frame pass with the shop gone and the flat still inside, before the box moves away.
  frames(1);
  t.set_position({-20.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(material("Flat"), "Flat");
  // The shop's entry must go as well, although its renderer no longer exists to receive the
  // material.
  EXPECT_TRUE(see_through->originalmat.empty());
}

}  // namespace
}  // namespace wy
