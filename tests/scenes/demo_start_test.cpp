/*
 * Loads the demo scene, clicks the start button from code and checks that the four rivals begin to
 * roam and the button goes away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/in_match_screens.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "rivals/roaming.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {
namespace {

class DemoStart : public ::testing::Test {
 protected:
  DemoStart() : engine_(scenes::build_list()) { engine_.load_scene_now(names::scenes::Demo); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.run_frame();
  }
  // Ordered by the rival_truck names, so index n means the same rival in both snapshots.
  std::vector<glm::vec3> rival_positions() const {
    std::vector<glm::vec3> at;
    for (const char* name : names::objects::rival_truck) at.push_back(engine_.find(name)->position());
    return at;
  }

  Engine engine_;
};

TEST_F(DemoStart, TheStartButtonSetsTheRivalsRoaming) {
  frames(60);
  const std::vector<glm::vec3> waiting = rival_positions();
  SceneObject* start = engine_.find("startok");
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->get<Button>()->live());
  EXPECT_EQ(start->get<Button>()->action(), "GameManager.Gameplaybuttons(startok)");
  start->get<Button>()->click();
  // Read before another frame runs, so the list must hold all four rivals by the time click()
  // returns.
  EXPECT_EQ(engine_.find("GameManager")->get<GameManager>()->Enmey.size(), 4u);
  frames(10);
  const std::vector<glm::vec3> moved = rival_positions();
  for (std::size_t n = 0; n < 4; ++n) {
    EXPECT_NE(moved[n], waiting[n]) << names::objects::rival_truck[n];
    EXPECT_TRUE(engine_.find(names::objects::rival_truck[n])->get<EnemyScript>()->enabled());
  }
  // Tests the hierarchy, so switching off a parent of the button also counts as hiding it.
  EXPECT_FALSE(start->active_in_hierarchy());
}

}  // namespace
}  // namespace wy::test
