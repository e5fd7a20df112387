// Bodies under gravity and forces against hand-computed values.
#include "platform/physics/explosion_force.hpp"
#include "platform/physics/physics_fixture.hpp"

namespace wy::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST_F(PhysicsFixture, BallisticDropFollowsTheFixedStepIntegration) {
  SceneObject& box = make_box("Box", {0.0f, 100.0f, 0.0f});
  RigidBody& body = make_dynamic(box);
  simulate(1.0);
  // Velocity first, then position, each step: y = y0 - g dt^2 n (n + 1) / 2 after n steps.
  const float n = 60.0f;
  EXPECT_NEAR(box.position().y, 100.0f - 9.81f * kStep * kStep * n * (n + 1.0f) / 2.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(box.position().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsFixture, DroppedBoxComesToRestOnTheFloor) {
  make_floor();
  SceneObject& box = make_box("Box", {0.0f, 3.0f, 0.0f});
  RigidBody& body = make_dynamic(box);
  simulate(4.0);
  EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
  EXPECT_TRUE(body.sleeping());
}

TEST_F(PhysicsFixture, ScriptMovedDynamicBodyIsTeleportedAndKeepsFalling) {
  SceneObject& box = make_box("Box", {0.0f, 50.0f, 0.0f});
  make_dynamic(box);
  frames(10);
  box.set_position({7.0f, 20.0f, 0.0f});
  frames(1);
  EXPECT_NEAR(box.position().x, 7.0f, 1e-5f);
  EXPECT_LT(box.position().y, 20.0f);
  EXPECT_GT(box.position().y, 19.9f);
}

TEST_F(PhysicsFixture, DynamicColliderGrowsWithItsObject) {
  make_floor();
  SceneObject& box = make_box("Box", {0.0f, 0.5f, 0.0f});
  make_dynamic(box);
  frames(30);
  box.set_local_scale(2.0f);
  box.set_position({0.0f, 1.0f, 0.0f});
  simulate(2.0);
  EXPECT_NEAR(box.position().y, 1.0f, 0.02f);
  EXPECT_EQ(box.get<BoxCollider>()->geometry().half_extents, glm::vec3(1.0f));
}

struct PushCase {
  const char* name;
  float strength;
  glm::vec3 centre;
  float radius;
  float upward;
  glm::vec3 closest;
  bool pushes;
  glm::vec3 force;  // hand-computed
};

class ExplosionPushCases : public ::testing::TestWithParam<PushCase> {};

TEST_P(ExplosionPushCases, MatchHandComputedForce) {
  const PushCase& c = GetParam();
  const auto push = explosion_push(c.strength, c.centre, c.radius, c.upward, c.closest);
  ASSERT_EQ(push.has_value(), c.pushes);
  if (!push) return;
  EXPECT_NEAR(push->force.x, c.force.x, 1e-4f);
  EXPECT_NEAR(push->force.y, c.force.y, 1e-4f);
  EXPECT_NEAR(push->force.z, c.force.z, 1e-4f);
  EXPECT_EQ(push->point, c.closest);
}

// d = |P - C|, k = 1 - d / r, direction = normalize(P - (C - (0, u, 0))).
const PushCase kPushCases[] = {
    // d = 2, k = 0.5, straight along x: 50 * 0.5 = 25.
    {"HalfwayOut", 50.0f, {0, 0, 0}, 4.0f, 0.0f, {2, 0, 0}, true, {25, 0, 0}},
    // d = 3, k = 0.25; direction (3, 4, 0) / 5: (0.6, 0.8) * 12.5.
    {"LiftedByUpward", 50.0f, {0, 0, 0}, 4.0f, 4.0f, {3, 0, 0}, true, {7.5f, 10.0f, 0}},
    {"BeyondRadius", 50.0f, {0, 0, 0}, 4.0f, 0.4f, {0, 0, 4.01f}, false, {}},
    // d = 4 exactly: still in, k = 0.
    {"OnTheRadius", 50.0f, {0, 0, 0}, 4.0f, 0.0f, {0, 0, 4}, true, {0, 0, 0}},
    // r = 0: no falloff at any distance; direction (0, 0.4, -10) normalised.
    {"ZeroRadiusNoFalloff",
     10.0f,
     {0, 0, 0},
     0.0f,
     0.4f,
     {0, 0, -10},
     true,
     glm::vec3(0.0f, 0.4f, -10.0f) / glm::length(glm::vec3(0.0f, 0.4f, -10.0f)) * 10.0f},
    // The centre inside the body, at its centre of mass: d = 0, pushed straight up.
    {"CentreInsideLiftsUp", 50.0f, {1, 2, 3}, 4.0f, 0.4f, {1, 2, 3}, true, {0, 50, 0}},
    {"NoDirectionNoPush", 50.0f, {1, 2, 3}, 4.0f, 0.0f, {1, 2, 3}, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Formula, ExplosionPushCases, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ExplosionForceChangesVelocityByForceStepOverMass) {
  // Box of mass 2 centred at x = 3: nearest point (2.5, 0, 0), d = 2.5, k = 0.375.
  const float k = 1.0f - 2.5f / 4.0f;
  struct Case {
    ForceMode mode;
    float expected_speed;
  };
  for (const Case c : {Case{ForceMode::Force, 50.0f * k / 2.0f * kStep}, Case{ForceMode::Impulse, 50.0f * k / 2.0f}}) {
    SceneObject& box = make_box("Box", {3.0f, 0.0f, 0.0f});
    RigidBody& body = make_dynamic(box, 2.0f);
    body.set_use_gravity(false);
    frames(1);
    body.add_explosion_force(50.0f, {0.0f, 0.0f, 0.0f}, 4.0f, 0.0f, c.mode);
    frames(1);
    EXPECT_NEAR(body.velocity().x, c.expected_speed, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);
    engine.destroy(box);
    frames(1);
  }
}

// A box dropped onto one resting on the floor: it falls through only when both share a
// non-zero group. The falling box's group is set once it is in the world, in flight.
TEST_F(PhysicsFixture, BodiesOfOneGroupPassThroughEachOtherOnly) {
  struct Case {
    int resting;
    int falling;
    float rest_height;
  };
  make_floor();
  float x = 0.0f;
  for (const Case c : {Case{1, 1, 0.5f}, Case{1, 0, 1.5f}, Case{1, 2, 1.5f}, Case{0, 0, 1.5f}}) {
    SceneObject& below = make_box("Below", {x, 0.5f, 0.0f});
    make_dynamic(below).set_group(c.resting);
    SceneObject& above = make_box("Above", {x, 3.0f, 0.0f});
    RigidBody& body = make_dynamic(above);
    frames(1);
    body.set_group(c.falling);
    simulate(2.0);
    EXPECT_NEAR(above.position().y, c.rest_height, 0.05f) << c.resting << " on " << c.falling;
    EXPECT_NEAR(below.position().y, 0.5f, 0.05f) << "the floor holds every group";
    x += 5.0f;
  }
  EXPECT_NE(world().new_group(), world().new_group());
}

TEST_F(PhysicsFixture, KinematicTeleportDoesNotFlingDebris) {
  make_floor();
  SceneObject& debris = make_box("Debris", {40.0f, 0.5f, 0.0f});
  RigidBody& body = make_dynamic(debris);
  SceneObject& truck = make_box("Truck", {0.0f, 0.5f, 0.0f});
  make_kinematic(truck);
  simulate(1.0);
  truck.set_position({40.0f, 0.5f, 1.05f});  // beside the debris, just touching it
  simulate(0.5);
  EXPECT_LT(glm::length(body.velocity()), 1.0f);
  EXPECT_NEAR(debris.position().x, 40.0f, 0.2f);
}

// A kinematic body's velocities come from its moves: a turntable carries what rests on it while
// it turns and leaves it at rest once it has stopped, as after standing still before.
TEST_F(PhysicsFixture, ATurntableCarriesItsLoadOnlyWhileItTurns) {
  SceneObject& table = make_box("Table", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  make_kinematic(table);
  SceneObject& load = make_box("Load", {3.0f, 0.5f, 0.0f});
  RigidBody& body = make_dynamic(load);
  simulate(1.0);
  ASSERT_LT(glm::length(body.velocity()), 0.05f) << "at rest on the table standing still";
  constexpr float kDegreesAFrame = 0.5f;  // 30 degrees a second: 1.57 units a second at the load
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 60; ++i) {
      table.rotate({0.0f, kDegreesAFrame, 0.0f});
      frames(1);
    }
    EXPECT_GT(glm::length(body.velocity()), 1.0f) << "carried round, turn " << round;
    simulate(1.0);
    EXPECT_LT(glm::length(body.velocity()), 0.05f) << "left at rest, turn " << round;
  }
}

}  // namespace
}  // namespace wy::test
