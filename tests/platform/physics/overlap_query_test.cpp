// The sphere overlap query against a brute-force test of every collider's nearest point.
#include <algorithm>
#include <functional>
#include <random>

#include "platform/core/math.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/primitives.hpp"

namespace wy::test {
namespace {

// Walks all in its own order, so the hits come out in creation order and can be compared element
// by element with what the query returns. Colliders out of the world are skipped, which leaves out
// the inactive and disabled ones. A collider near the sphere's surface is added to borderline
// whether or not it counts as a hit, and borderline is appended to, so the caller passes an empty
// one.
std::vector<Collider*> brute_force(const std::vector<Collider*>& all, const glm::vec3& c, float r,
                                   std::vector<Collider*>& borderline) {
  std::vector<Collider*> hits;
  for (Collider* collider : all) {
    if (!collider->in_world()) continue;
    const float d = glm::length(collider->closest_point(c) - c);
    // Boxes have their edges rounded by the collision margin (0.04): leave the margin band out.
    if (std::abs(d - r) < 0.04f) borderline.push_back(collider);
    if (d <= r) hits.push_back(collider);
  }
  return hits;
}

// Works on its own copy of list, so the caller's vector stays whole, and keeps the order of what
// is left. It is applied to both sides of the comparison: a collider within the margin may then be
// in either result, or in one alone, without failing the test.
std::vector<Collider*> without(std::vector<Collider*> list, const std::vector<Collider*>& drop) {
  std::erase_if(list, [&](Collider* c) { return std::find(drop.begin(), drop.end(), c) != drop.end(); });
  return list;
}

TEST_F(PhysicsFixture, OverlapSphereMatchesBruteForce) {
  // The fixed seed gives the same scene and queries on every run of one build, so the round and
  // query number in a failure message lead back to the same case.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-8.0f, 8.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::uniform_real_distribution<float> scale(0.5f, 2.0f);
  std::vector<Collider*> all;
  for (int i = 0; i < 80; ++i) {
    SceneObject& o = engine.create("C" + std::to_string(i));
    // Braced lists are evaluated left to right, so x, y and z take their random numbers in a fixed
    // order. Plain function arguments would give no such promise.
    o.set_position({place(random), place(random), place(random)});
    o.set_rotation(euler_degrees({angle(random), angle(random), angle(random)}));
    o.set_local_scale({scale(random), scale(random), scale(random)});
    Collider* c = nullptr;
    switch (i % 3) {
      case 0:
        c = &o.add<BoxCollider>();
        break;
      case 1:
        c = &o.add<SphereCollider>();
        break;
      default:
        c = &o.add<CapsuleCollider>();
        break;
    }
    // Shape, trigger flag, body kind and the two ways of being off repeat with periods 3, 4, 5, 7,
    // 11 and 13, which share no factor, so the properties mix instead of going together.
    c->is_trigger = i % 4 == 0;
    if (i % 5 == 1) make_kinematic(o);
    // The second test keeps an object from getting two bodies: i = 16 gives 16 % 7 == 2 but also
    // 16 % 5 == 1, and is already kinematic. Gravity is off so that the pieces stay within the
    // range the queries cover.
    if (i % 7 == 2 && i % 5 != 1) make_dynamic(o).set_use_gravity(false);
    if (i % 11 == 3) o.set_active(false);
    if (i % 13 == 4) c->set_enabled(false);
    all.push_back(c);
  }
  // Two boundaries: a floor and a tilted one, solid beyond their planes.
  for (const glm::vec3& normal : {glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(-1.0f, 0.5f, 0.2f)}) {
    SceneObject& o = engine.create("Boundary");
    // Set back against the normal, so the solid side faces away from the origin. The floor's plane
    // is y = -6; the tilted one passes through (6, -3, -1.2), about 6.8 from the origin because
    // its normal is longer than one. Query centres reach 8 on each axis and so fall on both sides.
    o.set_position(-normal * 6.0f);
    auto& boundary = o.add<HalfSpaceCollider>();
    boundary.normal = normal;
    // Must be appended in the order of creation, as the order check below takes a collider's index
    // in all as its rank.
    all.push_back(&boundary);
  }
  std::uniform_real_distribution<float> radius(0.0f, 4.0f);
  // Straight after creation, then after steps have moved and slept what they will.
  for (int round = 0; round < 2; ++round) {
    for (int q = 0; q < 150; ++q) {
      const glm::vec3 centre{place(random), place(random), place(random)};
      const float r = radius(random);
      std::vector<Collider*> borderline;
      // The nearest points are asked for anew at each query, so in the second round the expected
      // hits follow the bodies to where the steps have taken them.
      const auto expected = brute_force(all, centre, r, borderline);
      const auto found = world().overlap_sphere(centre, r);
      ASSERT_TRUE(std::is_sorted(found.begin(), found.end(), [&](Collider* a, Collider* b) {
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
      })) << "in creation order, each once";
      // The order check lets equal neighbours pass, so duplicates need a check of their own. In a
      // sorted list they stand side by side, which is why looking at neighbours is enough.
      ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
      EXPECT_EQ(without(found, borderline), without(expected, borderline)) << "round " << round << " query " << q;
    }
    frames(5);
  }
}

TEST_F(PhysicsFixture, OverlapSphereCountsTouchingButNotNearMisses) {
  make_box("Box", {0.0f, 0.0f, 0.0f});  // faces at ±0.5
  // The nearest face is 0.5 from the centre: a radius of 0.499 stops 0.001 short and 0.51 reaches
  // 0.01 inside. No frame has run, so the new box must answer straight away.
  EXPECT_EQ(world().overlap_sphere({1.0f, 0.0f, 0.0f}, 0.499f).size(), 0u);
  EXPECT_EQ(world().overlap_sphere({1.0f, 0.0f, 0.0f}, 0.51f).size(), 1u);
}

TEST_F(PhysicsFixture, QueriesFindEveryContactLayer) {
  SceneObject& ground = make_box("Ground", {0.0f, 0.0f, 0.0f});
  // These settings, and the layers given to the other box below, govern contacts. The query has to
  // report both colliders regardless of them.
  ground.get<BoxCollider>()->meets_kinematic = false;
  SceneObject& view = make_box("View", {0.5f, 0.0f, 0.0f});
  make_kinematic(view);
  auto& box = *view.get<BoxCollider>();
  box.layer = 8;
  box.meets = 2;
  frames(1);
  // The sphere spans x from 0.1 to 0.3, inside both the ground (-0.5 to 0.5) and the view (0 to
  // 1). The ground comes first because it was created first.
  EXPECT_EQ(world().overlap_sphere({0.2f, 0.0f, 0.0f}, 0.1f),
            (std::vector<Collider*>{ground.get<BoxCollider>(), &box}));
}

TEST_F(PhysicsFixture, ObjectsMadeThisFrameAnswerQueriesAtOnceAtTheirNewPlace) {
  frames(1);
  SceneObject& piece = create_primitive(engine, Primitive::Cube);
  piece.set_position({10.0f, 0.0f, 0.0f});
  piece.set_local_scale(3.0f);
  make_dynamic(piece, 3.0f);
  // The cube of size 3 at x = 10 ends at 11.5, so the sphere around 11.4 meets it; without the
  // scale it would end at 10.5 and be missed. No frame has run since the piece was made, moved and
  // scaled.
  const auto found = world().overlap_sphere({11.4f, 0.0f, 0.0f}, 0.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found.front()->object(), &piece);
  EXPECT_TRUE(world().overlap_sphere({0.0f, 0.0f, 0.0f}, 1.0f).empty());
}

TEST_F(PhysicsFixture, ColliderFollowsItsObjectsGrowth) {
  SceneObject& grower = make_box("Grower", {0.0f, 0.0f, 0.0f});
  frames(1);
  // The sphere reaches in to x = 1.3. The box ends at 0.5 at first and at 1.5 once scaled by 3.
  EXPECT_TRUE(world().overlap_sphere({1.8f, 0.0f, 0.0f}, 0.5f).empty());
  grower.set_local_scale(3.0f);
  frames(1);
  EXPECT_EQ(world().overlap_sphere({1.8f, 0.0f, 0.0f}, 0.5f).size(), 1u);
  EXPECT_EQ(grower.get<BoxCollider>()->geometry().half_extents, glm::vec3(1.5f));
}

// A collider that has stood still for a while is found at once wherever a change of its
// object, of its object's parent or of its own fields takes it.
TEST_F(PhysicsFixture, AStillColliderFollowsEveryChangeOfItsPlaceOrSize) {
  // The probe sphere of radius 0.2 covers z from 1.6 to 2.0. The box is 4 by 1 by 1, so it ends at
  // z = 0.5; turning it, scaling it or resizing it along z brings that end to 2.0.
  const glm::vec3 probe{0.0f, 0.0f, 1.8f};  // beside the long box at first
  const struct {
    const char* name;
    bool child;
    std::function<void(SceneObject& parent, SceneObject& box)> change;
  } changes[] = {
      {"moved", false, [&](SceneObject&, SceneObject& box) { box.set_position(probe); }},
      {"turned", false,
       [](SceneObject&, SceneObject& box) {
         box.set_rotation(euler_degrees({0.0f, 90.0f, 0.0f}));
       }},
      {"grown", false,
       [](SceneObject&, SceneObject& box) {
         box.set_local_scale({1.0f, 1.0f, 4.0f});
       }},
      {"sized", false,
       [](SceneObject&, SceneObject& box) {
         box.get<BoxCollider>()->size = {1.0f, 1.0f, 4.0f};
       }},
      {"recentred", false, [&](SceneObject&, SceneObject& box) { box.get<BoxCollider>()->center = probe; }},
      {"parent moved", true, [&](SceneObject& parent, SceneObject&) { parent.set_position(probe); }},
      {"put under a parent there", false,
       [&](SceneObject& parent, SceneObject& box) {
         parent.set_position(probe);
         // The box keeps its local position of zero under the new parent, so it lands where the
         // parent stands. Its own position is never set in this case.
         box.set_parent(&parent);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = engine.create("Parent");
    SceneObject& box = make_box("Box", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 1.0f});
    if (c.child) box.set_parent(&parent);
    // Lets the collider stand still for some frames first, so that the change has to wake a
    // resting collider and not a newly made one.
    frames(3);
    EXPECT_TRUE(world().overlap_sphere(probe, 0.2f).empty());
    c.change(parent, box);
    frames(1);
    EXPECT_EQ(world().overlap_sphere(probe, 0.2f).size(), 1u);
    engine.destroy(parent);
    engine.destroy(box);
    // Finishes the removal, so the next case's first query starts from an empty probe.
    frames(1);
  }
}

// Put under an inactive object, a collider that has stood still leaves the world by the next
// step, and comes back when it is taken out again.
TEST_F(PhysicsFixture, AStillColliderGoesAndComesWithTheParentItIsPutUnder) {
  SceneObject& hidden = engine.create("Hidden");
  hidden.set_active(false);
  SceneObject& box = make_box("Box", {0.0f, 0.0f, 0.0f});
  frames(3);
  box.set_parent(&hidden);
  frames(1);
  EXPECT_FALSE(box.get<BoxCollider>()->in_world());
  EXPECT_TRUE(world().overlap_sphere({0.0f, 0.0f, 0.0f}, 0.2f).empty());
  box.set_parent(nullptr);
  frames(1);
  EXPECT_TRUE(box.get<BoxCollider>()->in_world());
  EXPECT_EQ(world().overlap_sphere({0.0f, 0.0f, 0.0f}, 0.2f).size(), 1u);
}

TEST_F(PhysicsFixture, DestroyedObjectLeavesQueriesAtOnce) {
  SceneObject& box = make_box("Box", {0.0f, 0.0f, 0.0f});
  frames(1);
  engine.destroy(box);
  // No frame runs between the destroy and the query: the collider leaves the world with the call,
  // while the object itself lasts until the frame ends.
  EXPECT_TRUE(world().overlap_sphere({0.0f, 0.0f, 0.0f}, 1.0f).empty());
  EXPECT_NE(engine.find("Box"), nullptr) << "still findable until the frame ends";
}

// Most of a row goes, one by one and in waves, as break-ups' pieces do: the rest still answer
// queries and still go when destroyed, and a change of parent (which makes the next tick look
// at every collider) passes over the gone ones.
TEST_F(PhysicsFixture, ColliderRowThinnedOutStillAnswersAndGoes) {
  std::vector<SceneObject*> row;
  // Boxes one unit wide stand 3 apart, so a sphere of radius 0.2 on one of them cannot touch its
  // neighbour.
  for (int i = 0; i < 40; ++i) row.push_back(&make_box("Box" + std::to_string(i), {3.0f * float(i), 0.0f, 0.0f}));
  frames(1);
  for (int i = 0; i < 40; ++i)
    if (i % 4 != 0) engine.destroy(*row[static_cast<std::size_t>(i)]);
  // The change of parent comes in the same frame as the 30 removals, so the next tick's pass over
  // the colliders meets the gaps they left.
  engine.create("Holder").set_parent(row[0]);
  frames(1);
  for (int i = 0; i < 40; i += 4) {
    const std::vector<Collider*> found = world().overlap_sphere({3.0f * float(i), 0.0f, 0.0f}, 0.2f);
    ASSERT_EQ(found, std::vector<Collider*>{row[static_cast<std::size_t>(i)]->get<BoxCollider>()}) << i;
  }
  for (int i = 4; i < 40; i += 4) engine.destroy(*row[static_cast<std::size_t>(i)]);
  frames(1);
  // The last box stood at x = 117, so this sphere covers the whole row and would show any
  // destroyed collider that still answers.
  EXPECT_EQ(world().overlap_sphere({0.0f, 0.0f, 0.0f}, 200.0f), std::vector<Collider*>{row[0]->get<BoxCollider>()});
}

TEST_F(PhysicsFixture, PrimitivesCarryTheirMeshColliderAndOwnMaterial) {
  SceneObject& cube = create_primitive(engine, Primitive::Cube);
  SceneObject& capsule = create_primitive(engine, Primitive::Capsule);
  EXPECT_EQ(cube.get<MeshRenderer>()->mesh, cube_mesh());
  EXPECT_EQ(capsule.get<MeshRenderer>()->mesh, capsule_mesh());
  ASSERT_NE(cube.get<BoxCollider>(), nullptr);
  const CapsuleCollider* c = capsule.get<CapsuleCollider>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->geometry().half_height, 0.5f);
  cube.get<MeshRenderer>()->material->colour = {1.0f, 1.0f, 0.0f, 1.0f};
  // Made after the first cube was coloured yellow: white here shows that each primitive has a
  // material of its own, although the mesh is shared.
  SceneObject& other = create_primitive(engine, Primitive::Cube);
  EXPECT_EQ(other.get<MeshRenderer>()->material->colour, glm::vec4(1.0f));
}

TEST_F(PhysicsFixture, PrimitiveBodiesAreDynamicAtTheirPlaceAndSizeAtOnce) {
  frames(1);
  SceneObject& piece = create_primitive_body(engine, Primitive::Capsule, {4.0f, 10.0f, 0.0f}, 2.0f, 3.0f);
  // Nothing has stepped since the call, so place, scale, mass, attached body and query answer must
  // all be in order when it returns.
  EXPECT_EQ(piece.position(), glm::vec3(4.0f, 10.0f, 0.0f));
  EXPECT_EQ(piece.local_scale(), glm::vec3(2.0f));
  const RigidBody& body = *piece.get<RigidBody>();
  EXPECT_EQ(body.mass(), 3.0f);
  EXPECT_FALSE(body.is_kinematic());
  EXPECT_EQ(piece.get<CapsuleCollider>()->attached_body(), &body);
  EXPECT_EQ(piece.get<MeshRenderer>()->mesh, capsule_mesh());
  const auto found = world().overlap_sphere({4.0f, 11.9f, 0.0f}, 0.05f);  // the scaled top cap
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found.front()->object(), &piece);
  frames(1);
  EXPECT_LT(body.velocity().y, 0.0f);
  EXPECT_EQ(piece.position().x, 4.0f);
}

}  // namespace
}  // namespace wy::test
