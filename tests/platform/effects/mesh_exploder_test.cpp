/*
 * Checks that exploding a mesh creates a separate effect object whose triangles fly off, spin,
 * fade and finally vanish while the original stays as it was. A test builds an object with a
 * renderer and an exploder, calls explode, runs frames and compares each fragment's matrix with
 * the motion worked out from its drawn speed, spin and axis. Time advances only through the
 * engine's frames, 60 to the second, so expected places and alphas follow from a frame count.
 * Prepared meshes are shared beyond a single engine, so they are dropped around every test.
 */
#include "platform/effects/mesh_exploder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "platform/mesh/mesh_renderer.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

// Holds an engine with one empty scene loaded and a box of 12 triangles, plus helpers that read
// fragments the way a renderer would.
class MeshExploderTest : public ::testing::Test {
 protected:
  MeshExploderTest() : engine_({{"Test", [](Engine&) {}}}) {
    // The prepared meshes outlive an engine. Left over from another test, they could keep
    // "Prepare" out of the log that some tests compare line by line.
    MeshExploder::forget_prepared_meshes();
    engine_.load_scene_now("Test");
    engine_.run_frame();  // explosions below happen after frame 0, as from a contact of that frame
    box = std::make_shared<const Mesh>(make_box({1.0f, 2.0f, 4.0f}, {0.0f, 1.0f, 0.0f}, {0.2f, 0.4f, 0.6f, 1.0f}));
  }
  ~MeshExploderTest() override { MeshExploder::forget_prepared_meshes(); }

  // Every building gets its own material with alpha 0.8 and not transparent. The fade test counts
  // down from that 0.8 and watches the flag change.
  SceneObject& building(const char* name, std::shared_ptr<const Mesh> mesh) {
    SceneObject& object = engine_.create(name);
    auto& renderer = object.add<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::make_shared<Material>(Material{"brick", {0.9f, 0.5f, 0.3f, 0.8f}, false});
    renderer.casts_shadow = true;
    return object;
  }

  // Expects an effect returned by explode; on an object without a MeshExplosion this would
  // dereference null.
  static MeshExplosion& explosion_of(SceneObject& effect) { return *effect.get<MeshExplosion>(); }
  // Where fragment f's three corners are now, in the effect's axes, as a renderer places them.
  static std::array<glm::vec3, 3> corners(const MeshExplosion& explosion, std::size_t f) {
    // One shared shape serves all fragments, so a fragment's place, turn and form all come from
    // its matrix.
    const glm::mat4 m = explosion.fragment_matrix(f);
    const Mesh& shape = *MeshExplosion::fragment_shape();
    return {glm::vec3(m * glm::vec4(shape.positions[0], 1.0f)), glm::vec3(m * glm::vec4(shape.positions[1], 1.0f)),
            glm::vec3(m * glm::vec4(shape.positions[2], 1.0f))};
  }
  static glm::vec3 centroid(const MeshExplosion& explosion, std::size_t f) {
    const auto c = corners(explosion, f);
    return (c[0] + c[1] + c[2]) / 3.0f;
  }
  // The direction the front of fragment f faces now, as a renderer lights it.
  static glm::vec3 facing(const MeshExplosion& explosion, std::size_t f) {
    // The third column is where the matrix sends the shape's +z, the normal of its front side. It
    // is normalised because only the direction matters here.
    return glm::normalize(glm::vec3(explosion.fragment_matrix(f)[2]));
  }
  // One frame is 1/60 s, so frames(30) is half a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.run_frame();
  }
  std::vector<std::string> log() { return {engine_.log().recent().begin(), engine_.log().recent().end()}; }

  Engine engine_;
  std::shared_ptr<const Mesh> box;
};

TEST_F(MeshExploderTest, EveryTriangleBecomesAFragmentThatShowsFromBothSides) {
  SceneObject& house = building("House", box);
  auto& exploder = house.add<MeshExploder>();
  const MeshExplosion& explosion = explosion_of(exploder.explode());
  ASSERT_EQ(box->triangle_count(), 12u);
  ASSERT_EQ(explosion.fragments().size(), 12u);
  for (std::size_t t = 0; t < 12; ++t) {
    SCOPED_TRACE("triangle " + std::to_string(t));
    // No frame has run since the explosion, so the fragments must still cover the mesh exactly.
    const auto at_rest = corners(explosion, t);
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t source = box->indices[t * 3 + k];
      EXPECT_NEAR(glm::length(at_rest[k] - box->positions[source]), 0.0f, 1e-6f);  // in the mesh's order
      // A fragment has a single colour, yet it is compared at all three corners; that works
      // because the box has one colour throughout.
      EXPECT_EQ(explosion.fragments()[t].colour, box->colours[source]);
    }
    EXPECT_NEAR(glm::length(facing(explosion, t) - box->normals[box->indices[t * 3]]), 0.0f, 1e-6f);
  }
  // The shape every fragment is drawn from: a front and a back copy with its corners the other
  // way round, facing the other way, so one of the two always faces the eye.
  const Mesh& shape = *MeshExplosion::fragment_shape();
  // The index 5 - k pairs 0 with 5, 1 with 4 and 2 with 3, so the second triangle runs through the
  // same corners backwards.
  ASSERT_EQ(shape.triangle_count(), 2u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(shape.positions[shape.indices[k]], shape.positions[shape.indices[5 - k]]);
    EXPECT_EQ(shape.normals[shape.indices[k]], glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(shape.normals[shape.indices[5 - k]], glm::vec3(0.0f, 0.0f, -1.0f));
  }
}

// Adding an exploder prepares the mesh, and exploding logs separately: the shop never explodes but
// still logs "Prepare". The second house shares the first one's mesh and adds no such line.
// ElementsAre wants the exact list, so any further log line fails the test.
TEST_F(MeshExploderTest, PreparedMeshesAreCachedByMeshAndEachExplosionIsLogged) {
  building("House", box).add<MeshExploder>().explode();
  building("House2", box).add<MeshExploder>().explode();
  auto copy = std::make_shared<const Mesh>(*box);  // the same shape, another mesh
  building("Shop", copy).add<MeshExploder>();
  EXPECT_THAT(log(), ElementsAre("Prepare", "Explode", "Explode", "Prepare"));
}

TEST_F(MeshExploderTest, EffectObjectIsNamedAfterTheBuildingAtItsPlaceWithACopyOfItsMaterial) {
  SceneObject& house = building("House", box);
  house.set_position({10.0f, 0.5f, -3.0f});
  house.set_rotation(euler_degrees({0.0f, 90.0f, 0.0f}));
  // Taken before the explosion, to show that the effect draws with another material object holding
  // the same values. Fading a shared one would fade the building too.
  const auto& original = *house.get<MeshRenderer>()->material;
  SceneObject& effect = house.add<MeshExploder>().explode();
  EXPECT_NE(&effect, &house);
  EXPECT_EQ(effect.name(), "House");
  EXPECT_EQ(effect.parent(), nullptr);
  EXPECT_EQ(effect.position(), house.position());
  EXPECT_EQ(effect.rotation(), house.rotation());
  const Material& drawn = explosion_of(effect).material();
  EXPECT_NE(&drawn, &original);
  EXPECT_EQ(drawn.colour, original.colour);
  EXPECT_EQ(drawn.name, "brick");
  // One second, so the fade is already under way when the building is checked.
  frames(60);
  EXPECT_TRUE(house.get<MeshRenderer>()->casts_shadow);  // the building itself is left alone
  EXPECT_EQ(house.position(), glm::vec3(10.0f, 0.5f, -3.0f));
}

// The drawn speeds, spins and axes, over enough fragments to see their ranges.
TEST_F(MeshExploderTest, FragmentFactsLieInTheirRanges) {
  Mesh many;
  // 200 boxes of 12 triangles give the 2400 fragments expected below.
  for (int i = 0; i < 200; ++i) many.append(*box, {0.0f, 0.0f, static_cast<float>(i)}, glm::vec4(1.0f));
  SceneObject& block = building("Block", std::make_shared<const Mesh>(many));
  const auto& fragments = explosion_of(block.add<MeshExploder>().explode()).fragments();
  ASSERT_EQ(fragments.size(), 2400u);
  glm::vec3 axis_sum(0.0f);
  // Each start value lies outside the range on the far side, so the first fragment replaces it.
  float slowest = 10.0f, fastest = 0.0f, least_spin = 1000.0f, most_spin = 0.0f;
  for (const auto& fragment : fragments) {
    EXPECT_NEAR(glm::length(fragment.spin_axis), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(fragment.normal), 1.0f, 1e-5f);
    axis_sum += fragment.spin_axis;
    slowest = std::min(slowest, fragment.speed);
    fastest = std::max(fastest, fragment.speed);
    least_spin = std::min(least_spin, fragment.spin_speed);
    most_spin = std::max(most_spin, fragment.spin_speed);
  }
  EXPECT_GE(slowest, 1.0f);
  // The inner bounds show that the range is really used up to its ends. With speeds spread evenly
  // from 1 to 5, about 30 of 2400 fall below 1.05, so missing this by chance is very unlikely.
  EXPECT_LT(slowest, 1.05f);
  EXPECT_LE(fastest, 5.0f);
  EXPECT_GT(fastest, 4.95f);
  EXPECT_GE(least_spin, 90.0f);
  EXPECT_LT(least_spin, 92.0f);
  EXPECT_LE(most_spin, 360.0f);
  EXPECT_GT(most_spin, 358.0f);
  // The mean of 2400 random unit vectors is about 1 / sqrt(2400), or 0.02, long, so 0.05 leaves
  // room for chance but not for a leaning.
  EXPECT_LT(glm::length(axis_sum / 2400.0f), 0.05f);  // no preferred direction
}

// Face normals and centres of a scaled box, in the effect object's axes: one row per side.
TEST_F(MeshExploderTest, FragmentsFlyAlongTheirFaceNormalsFromTheScaledMesh) {
  SceneObject& house = building("House", box);
  house.set_local_scale({2.0f, 1.0f, 0.5f});
  const auto& explosion = explosion_of(house.add<MeshExploder>().explode());
  struct Side {
    glm::vec3 normal;
    float centre_along_normal;  // the face's distance from the scaled box's centre (0, 1, 0)
  };
  // The box is 1 × 2 × 4 around (0, 1, 0); scaled it is 2 × 2 × 2.
  const Side sides[] = {{{1, 0, 0}, 1.0f},  {{-1, 0, 0}, 1.0f}, {{0, 1, 0}, 1.0f},
                        {{0, -1, 0}, 1.0f}, {{0, 0, 1}, 1.0f},  {{0, 0, -1}, 1.0f}};
  // Counts the comparisons made. Without it, fragments whose normals match no side would be
  // skipped and the test would pass having checked nothing.
  int matched = 0;
  for (const auto& fragment : explosion.fragments()) {
    for (const Side& side : sides) {
      if (glm::length(fragment.normal - side.normal) > 1e-5f) continue;
      ++matched;
      // A face is flat, so the centre of either of its triangles has the same distance along the
      // normal, wherever it lies on the face.
      EXPECT_NEAR(glm::dot(fragment.centre - glm::vec3(0, 1, 0), side.normal), side.centre_along_normal, 1e-5f);
    }
  }
  EXPECT_EQ(matched, 12);
  frames(30);  // half a second, no gravity: each fragment is half its speed out along its normal
  for (std::size_t f = 0; f < explosion.fragments().size(); ++f) {
    const auto& fragment = explosion.fragments()[f];
    const glm::vec3 expected = fragment.centre + fragment.normal * fragment.speed * 0.5f;
    EXPECT_NEAR(glm::length(centroid(explosion, f) - expected), 0.0f, 1e-4f) << "fragment " << f;
  }
}

TEST_F(MeshExploderTest, FragmentsSpinRigidlyAboutTheirCentres) {
  SceneObject& house = building("House", box);
  const auto& explosion = explosion_of(house.add<MeshExploder>().explode());
  // Copied before any frame runs, since corners and facing report only the present state.
  std::vector<std::array<glm::vec3, 3>> rest;
  std::vector<glm::vec3> rest_facing;
  for (std::size_t f = 0; f < 12; ++f) {
    rest.push_back(corners(explosion, f));
    rest_facing.push_back(facing(explosion, f));
  }
  frames(45);
  const float t = 0.75f;
  for (std::size_t f = 0; f < 12; ++f) {
    const auto& fragment = explosion.fragments()[f];
    // The turn grows evenly with time: at 90 degrees a second, 0.75 s gives 67.5 degrees.
    const glm::quat spin = glm::angleAxis(glm::radians(fragment.spin_speed * t), fragment.spin_axis);
    const glm::vec3 moved_centre = fragment.centre + fragment.normal * fragment.speed * t;
    const auto now = corners(explosion, f);
    for (std::size_t k = 0; k < 3; ++k) {
      // The corner's offset from the centre is turned first and the moved centre added after.
      // Turning the whole position would swing the fragment around the effect's origin.
      const glm::vec3 expected = moved_centre + spin * (rest[f][k] - fragment.centre);
      EXPECT_NEAR(glm::length(now[k] - expected), 0.0f, 1e-4f) << "fragment " << f << " corner " << k;
    }
    EXPECT_NEAR(glm::length(facing(explosion, f) - spin * rest_facing[f]), 0.0f, 1e-5f) << "fragment " << f;
  }
}

// With the effect tipped over, its own axes point elsewhere, yet the fragments fall straight
// down the world by g t² / 2 more than without gravity.
TEST_F(MeshExploderTest, GravityPullsAlongTheWorldsDownInTheEffectsAxes) {
  const glm::quat tipped = euler_degrees({90.0f, 30.0f, 45.0f});
  SceneObject& with = building("With", box);
  SceneObject& without = building("Without", box);
  with.set_rotation(tipped);
  without.set_rotation(tipped);
  auto& exploder = with.add<MeshExploder>();
  exploder.gravity = true;
  // The same seed before each explosion gives both effects the same speeds, spins and axes, so
  // gravity is the only difference between them.
  engine_.random().set_seed(7);
  SceneObject& falling = exploder.explode();
  engine_.random().set_seed(7);
  SceneObject& floating = without.add<MeshExploder>().explode();
  frames(60);
  const float t = 1.0f;
  for (std::size_t f = 0; f < 12; ++f) {
    // Centroids come in the effect's tipped axes; the fall is straight down only once they are
    // taken into the world. Both effects stand at the same place, so the difference after one
    // second is just 4.905 downward.
    const glm::vec3 a = falling.world_matrix() * glm::vec4(centroid(explosion_of(falling), f), 1.0f);
    const glm::vec3 b = floating.world_matrix() * glm::vec4(centroid(explosion_of(floating), f), 1.0f);
    EXPECT_NEAR(glm::length(a - b - glm::vec3(0.0f, -0.5f * 9.81f * t * t, 0.0f)), 0.0f, 1e-3f) << "fragment " << f;
  }
}

TEST_F(MeshExploderTest, MaterialFadesFromHalfASecondOverTwoSecondsThenTheEffectRemovesItself) {
  SceneObject& house = building("House", box);
  // A Ref rather than a plain reference, so the test can ask whether the effect still exists after
  // it has removed itself.
  Ref<SceneObject> effect = house.add<MeshExploder>().explode();
  const Material& material = explosion_of(*effect).material();
  struct Case {
    int frames_after;
    float alpha;
    bool transparent;
  };
  // At 60 frames the age is 1 s, a quarter of the way through the fade: 0.8 × 0.75 = 0.6. At 30
  // the fade is only about to begin, so the material is still opaque. At 149 one of the 120 fading
  // frames is left, hence 0.8 / 120.
  const Case cases[] = {{1, 0.8f, false}, {30, 0.8f, false}, {60, 0.6f, true},
                        {90, 0.4f, true}, {120, 0.2f, true}, {149, 0.8f / 120, true}};
  int run = 0;
  for (const Case& c : cases) {
    // The table counts frames from the explosion, so only the difference to the previous row is
    // run.
    frames(c.frames_after - run);
    run = c.frames_after;
    EXPECT_NEAR(material.colour.w, c.alpha, 1e-4f) << c.frames_after << " frames after";
    EXPECT_EQ(material.transparent, c.transparent) << c.frames_after << " frames after";
    EXPECT_TRUE(effect) << c.frames_after << " frames after";
  }
  frames(1);  // 2.5 s: faded out and gone at the end of this frame
  EXPECT_FALSE(effect);
  // The effect bore the same name but its ref is empty by now, so what is found is the building.
  EXPECT_NE(engine_.find("House"), nullptr);
}

TEST_F(MeshExploderTest, AnObjectWithoutAMeshStillGetsAnEffectThatEnds) {
  SceneObject& bare = engine_.create("Bare");
  Ref<SceneObject> effect = bare.add<MeshExploder>().explode();
  EXPECT_TRUE(explosion_of(*effect).fragments().empty());
  // 150 frames are 2.5 s, the same life as an effect with fragments.
  frames(150);
  EXPECT_FALSE(effect);
  // With no mesh there is nothing to prepare, so the explosion's own line stands alone.
  EXPECT_THAT(log(), ElementsAre("Explode"));
}

}  // namespace
}  // namespace wy::test
