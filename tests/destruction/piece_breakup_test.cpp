// The piece break-up: the grid of physical pieces that replaces an exploded object.
#include "destruction/piece_breakup.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "destruction/buildings.hpp"
#include "match/arena_fixture.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy {
namespace {

// The break-ups run in a bare arena: the large building's class reads the match controller.
class PieceBreakupTest : public test::ArenaFixture {
 public:
  using ArenaFixture::engine;
  using ArenaFixture::frames;

  // An object carrying the break-up T at origin, started.
  template <class T>
  T& carrier(const glm::vec3& origin, float cube_size, int in_row) {
    SceneObject& o = engine().create("Carrier");
    o.set_position(origin);
    auto& breakup = o.add<T>();
    breakup.cubeSize = cube_size;
    breakup.cubesInRow = in_row;
    frames(1);
    return breakup;
  }

  // Every object made since the carrier: the pieces, in creation order.
  std::vector<SceneObject*> pieces_after(const SceneObject& carrier) {
    std::vector<SceneObject*> out;
    for (const auto& o : engine().objects())
      if (o->creation_index() > carrier.creation_index()) out.push_back(o.get());
    return out;
  }
};

TEST_F(PieceBreakupTest, StartComputesThePivotFromSizeAndCount) {
  struct Case {
    float size;
    int in_row;
    float pivot;
  };
  for (const Case c : {Case{5.0f, 5, 12.5f}, Case{1.3f, 4, 2.6f}, Case{2.0f, 0, 0.0f}}) {
    SceneObject& o = engine().create("Carrier");
    auto& breakup = o.add<Explosion>();
    breakup.cubeSize = c.size;
    breakup.cubesInRow = c.in_row;
    EXPECT_EQ(breakup.pivot_distance(), 0.0f) << "nothing before the object starts";
    frames(1);
    EXPECT_FLOAT_EQ(breakup.pivot_distance(), c.pivot);
    EXPECT_EQ(breakup.pivot(), glm::vec3(breakup.pivot_distance()));
  }
}

struct GridCase {
  const char* name;
  float size;
  int in_row;
  float first;  // the lowest piece centre on each axis, from the origin
  float last;
  float lift = 0.0f;  // centre_lift: the grid moves up with it
};

class PieceGrid : public PieceBreakupTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PieceGrid, HidesTheObjectAndLaysOutPiecesXMajorFromMinusThePivot) {
  const GridCase& c = GetParam();
  const glm::vec3 origin{10.0f, 20.0f, -5.0f};
  auto& breakup = carrier<Explosion>(origin, c.size, c.in_row);
  breakup.centre_lift = c.lift;
  breakup.object().set_rotation(glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))));
  breakup.explode();

  EXPECT_FALSE(breakup.object().active_self());
  EXPECT_EQ(breakup.object().position(), origin) << "hidden where it was";
  const std::vector<SceneObject*> pieces = pieces_after(breakup.object());
  const int n = std::max(c.in_row, 0);
  ASSERT_EQ(pieces.size(), static_cast<std::size_t>(n * n * n));
  std::size_t i = 0;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z, ++i) {
        const SceneObject& piece = *pieces[i];
        const glm::vec3 expected = origin + glm::vec3(0.0f, c.lift, 0.0f) + c.size * glm::vec3(x, y, z) -
                                   glm::vec3(c.size * static_cast<float>(n) * 0.5f);
        EXPECT_EQ(piece.position(), expected) << "piece " << x << "," << y << "," << z;
        EXPECT_EQ(piece.local_scale(), glm::vec3(c.size));
        EXPECT_EQ(piece.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "the object's rotation is not applied";
        ASSERT_NE(piece.get<RigidBody>(), nullptr);
        EXPECT_EQ(piece.get<RigidBody>()->mass(), c.size);
        EXPECT_FALSE(piece.get<RigidBody>()->is_kinematic());
      }
  if (n > 0) {
    EXPECT_FLOAT_EQ(pieces.front()->position().x - origin.x, c.first);
    EXPECT_FLOAT_EQ(pieces.back()->position().z - origin.z, c.last);
  }
}

const GridCase kGridCases[] = {
    {"Defaults", 5.0f, 5, -12.5f, 7.5f},   {"EvenCount", 1.0f, 4, -2.0f, 1.0f},
    {"OnePiece", 2.0f, 1, -1.0f, -1.0f},   {"NoRow", 1.0f, 0, 0.0f, 0.0f},
    {"NegativeRow", 1.0f, -3, 0.0f, 0.0f}, {"LiftedCentre", 1.0f, 4, -2.0f, 1.0f, 6.5f},
};
INSTANTIATE_TEST_SUITE_P(Sizes, PieceGrid, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each class's pieces: its primitive with its collider, and its colour on a material of their own.
TEST_F(PieceBreakupTest, PiecesTakeTheClasssShapeAndColour) {
  struct Case {
    const char* name;
    std::function<PieceBreakup&(PieceBreakupTest&)> make;
    bool capsule;
    glm::vec4 colour;
  };
  const Case cases[] = {
      {"Explosion",
       [](auto& t) -> PieceBreakup& { return t.template carrier<Explosion>({}, 1.0f, 2); },
       false,
       {1.0f, 1.0f, 1.0f, 1.0f}},
      {"Explosion1",
       [](auto& t) -> PieceBreakup& { return t.template carrier<Explosion1>({}, 1.0f, 2); },
       true,
       {1.0f, 0.0f, 0.0f, 1.0f}},
      {"Explosion2",
       [](auto& t) -> PieceBreakup& { return t.template carrier<Explosion2>({}, 1.0f, 2); },
       false,
       {1.0f, 0.92f, 0.016f, 1.0f}},
  };
  for (const Case& c : cases) {
    PieceBreakup& breakup = c.make(*this);
    breakup.explode();
    const std::vector<SceneObject*> pieces = pieces_after(breakup.object());
    ASSERT_EQ(pieces.size(), 8u) << c.name;
    const Material* first = pieces[0]->get<MeshRenderer>()->material.get();
    for (const SceneObject* piece : pieces) {
      EXPECT_EQ(piece->get<CapsuleCollider>() != nullptr, c.capsule) << c.name;
      EXPECT_EQ(piece->get<BoxCollider>() != nullptr, !c.capsule) << c.name;
      const MeshRenderer& renderer = *piece->get<MeshRenderer>();
      EXPECT_EQ(renderer.mesh, c.capsule ? capsule_mesh() : cube_mesh()) << c.name;
      EXPECT_EQ(renderer.material->colour, c.colour) << c.name;
      EXPECT_TRUE(piece == pieces[0] || renderer.material.get() != first) << "each piece has its own material";
    }
    for (SceneObject* piece : pieces) engine().destroy(*piece);
    frames(1);
  }
}

TEST_F(PieceBreakupTest, PiecesLiveThreeSecondsOfGameTime) {
  auto& breakup = carrier<Explosion>({0.0f, 50.0f, 0.0f}, 1.0f, 3);
  breakup.explode();
  std::vector<Ref<SceneObject>> pieces;
  for (SceneObject* piece : pieces_after(breakup.object())) pieces.emplace_back(*piece);
  ASSERT_EQ(pieces.size(), 27u);
  frames(179);
  for (const auto& piece : pieces) EXPECT_TRUE(piece) << "alive until 3.0 s have passed";
  frames(1);
  for (const auto& piece : pieces) EXPECT_FALSE(piece) << "gone at 3.0 s";
  EXPECT_TRUE(engine().find("Carrier")) << "the hidden object itself stays";
}

// The push reaches every rigid body whose collider is in range (the new pieces among them),
// directed away from the object's position and lifted by the upward modifier.
TEST_F(PieceBreakupTest, ExplosionForcePushesBodiesInRangeOnly) {
  auto body_at = [this](const char* name, const glm::vec3& p) -> RigidBody& {
    SceneObject& o = engine().create(name);
    o.set_position(p);
    o.add<BoxCollider>();
    auto& body = o.add<RigidBody>();
    body.set_use_gravity(false);
    return body;
  };
  RigidBody& near = body_at("Near", {3.0f, 0.0f, 0.0f});
  RigidBody& far = body_at("Far", {6.0f, 0.0f, 0.0f});
  SceneObject& wall = engine().create("Wall");  // in range but without a body of its own
  wall.set_position({0.0f, 0.0f, -3.0f});
  wall.add<BoxCollider>();
  frames(1);
  auto& breakup = carrier<Explosion>({}, 0.5f, 2);  // pieces at -0.5 and 0 on each axis
  breakup.explode();
  const std::vector<SceneObject*> pieces = pieces_after(breakup.object());
  frames(1);

  // Nearest point of "Near" is 2.5 from the centre: falloff 1 − 2.5 / 4 on a force of 50,
  // for one step of 1/60 s on mass 1; the direction is lifted by the upward modifier 0.4.
  const glm::vec3 direction = glm::normalize(glm::vec3(2.5f, 0.4f, 0.0f));
  const glm::vec3 expected = 50.0f * (1.0f - 2.5f / 4.0f) * direction / 60.0f;
  EXPECT_NEAR(near.velocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(near.velocity().y, expected.y, 1e-3f);
  EXPECT_EQ(far.velocity(), glm::vec3(0.0f)) << "outside the radius";
  EXPECT_EQ(wall.position(), glm::vec3(0.0f, 0.0f, -3.0f));
  ASSERT_EQ(pieces.size(), 8u);
  int apart = 0;
  for (SceneObject* piece : pieces) {
    // Sideways away from the centre; the piece that holds the centre goes straight up.
    const glm::vec3 v = piece->get<RigidBody>()->velocity();
    const glm::vec2 side(piece->position().x, piece->position().z);
    if (glm::length(side) < 0.1f) continue;
    EXPECT_GT(glm::dot(glm::vec2(v.x, v.z), side), 0.0f) << piece->position().x << "," << piece->position().z;
    ++apart;
  }
  EXPECT_EQ(apart, 6);
}

// Pieces pass through each other, those of an earlier break-up at the same spot too (a rival
// wrecked again and again at its spawn point), and come to rest side by side on the floor.
TEST_F(PieceBreakupTest, PiecesPassThroughAllPiecesAndRestOnTheFloor) {
  const glm::vec3 spot{200.0f, 0.0f, 200.0f};  // away from the arena's objects
  SceneObject& floor = engine().create("Floor");
  floor.set_position(spot - glm::vec3(0.0f, 0.5f, 0.0f));
  floor.add<BoxCollider>().size = {50.0f, 1.0f, 50.0f};
  auto drop = [&](float height) {
    auto& breakup = carrier<Explosion>(spot + glm::vec3(0.0f, height, 0.0f), 1.0f, 2);
    breakup.explosionForce = 0.0f;
    breakup.explode();
    return pieces_after(breakup.object());
  };
  const std::vector<SceneObject*> first = drop(3.0f);
  frames(60);
  const std::vector<SceneObject*> second = drop(5.0f);
  frames(90);                                    // both sets well within their 3 s
  ASSERT_EQ(first.size() + second.size(), 16u);  // the second list holds only its own 8
  for (const SceneObject* piece : first) EXPECT_NEAR(piece->position().y - spot.y, 0.5f, 0.05f);
  for (const SceneObject* piece : second) EXPECT_NEAR(piece->position().y - spot.y, 0.5f, 0.05f);
}

TEST_F(PieceBreakupTest, AnEmptyGridStillHidesAndPushes) {
  SceneObject& box = engine().create("Box");
  box.set_position({1.0f, 0.0f, 0.0f});
  box.add<BoxCollider>();
  auto& body = box.add<RigidBody>();
  body.set_use_gravity(false);
  auto& breakup = carrier<Explosion>({}, 1.0f, 0);
  breakup.explode();
  frames(1);
  EXPECT_FALSE(breakup.object().active_self());
  EXPECT_GT(body.velocity().x, 0.0f);
}

}  // namespace
}  // namespace wy
