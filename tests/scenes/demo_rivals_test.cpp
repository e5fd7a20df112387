/*
 * Loads the demo scene under a chosen random seed and checks the rivals' roaming: still until
 * their EnemyScript is enabled, then moving at a fixed height on paths that depend on the seed.
 * Each test calls load first, may then call start_roaming, and steps frames before comparing
 * positions, all on the fixture's one engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "rivals/roaming.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {
namespace {

class DemoRivalsFixture : public ::testing::Test {
 protected:
  DemoRivalsFixture() : engine_(scenes::build_list()) {}

  void load(std::uint64_t seed) {
    // Seeded before the load, so that random draws made while the scene loads follow the seed too.
    engine_.random().set_seed(seed);
    engine_.load_scene_now(names::scenes::Demo);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.run_frame();
  }
  std::vector<SceneObject*> rivals() const { return engine_.find_all_with_tag(names::tags::Enemy); }
  // What the start button does to the rivals' roaming.
  void start_roaming() {
    for (SceneObject* rival : rivals()) rival->get<EnemyScript>()->set_enabled(true);
  }
  // Returns copies, so a snapshot keeps its values while later frames move the rivals. Entry n
  // belongs to the nth object of rivals().
  std::vector<glm::vec3> positions() const {
    std::vector<glm::vec3> at;
    for (const SceneObject* rival : rivals()) at.push_back(rival->position());
    return at;
  }

  Engine engine_;
};

TEST_F(DemoRivalsFixture, RivalsWaitAtTheirSpawnPointsUntilRoamingIsSwitchedOn) {
  load(7);
  ASSERT_EQ(rivals().size(), 4u);
  const std::vector<glm::vec3> spawned = positions();
  frames(300);
  EXPECT_EQ(positions(), spawned);
  for (SceneObject* rival : rivals()) {
    SCOPED_TRACE(rival->name());
    const auto* roaming = rival->get<EnemyScript>();
    ASSERT_NE(roaming, nullptr);
    EXPECT_FALSE(roaming->enabled());
    // Still zero after 300 frames: the timer does not run while the script is disabled, though
    // newtarget is already positive.
    EXPECT_EQ(roaming->timer, 0.0f);
    EXPECT_GT(roaming->newtarget, 0.0f);
    EXPECT_EQ(rival->get<EnemyScript1>(), nullptr);
  }
}

TEST_F(DemoRivalsFixture, SwitchedOnTheyRoamAtSpawnHeight) {
  load(7);
  const std::vector<glm::vec3> spawned = positions();
  start_roaming();
  frames(600);
  const std::vector<glm::vec3> roamed = positions();
  for (std::size_t n = 0; n < roamed.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_GT(glm::distance(roamed[n], spawned[n]), 1.0f);
    EXPECT_EQ(roamed[n].y, 0.56f);
    EXPECT_NE(rivals()[n]->get<EnemyScript>()->nav.get(), nullptr);
  }
}

TEST_F(DemoRivalsFixture, ASeedReproducesTheRivalsPaths) {
  auto roam = [this](std::uint64_t seed) {
    load(seed);
    start_roaming();
    frames(900);
    return positions();
  };
  const std::vector<glm::vec3> first = roam(7);
  // The second run reloads into the same engine, so state left by the first must not alter the
  // paths.
  EXPECT_EQ(roam(7), first);
  EXPECT_NE(roam(8), first);
}

}  // namespace
}  // namespace wy::test
