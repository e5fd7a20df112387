// The arena's guide arrow: shown in a fresh installation's first match, over the player's
// truck, level, toward the nearest small house, until the first points.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "destruction/building_kind.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {
namespace {

// Checks when the guide arrow shows and which building it marks, reading the result from the
// scene's objects rather than from the arrow's own code. Each test gets its own engine, loads a
// scene through load(), then compares the arrow and the object "target5" with a nearest building
// it works out itself from the tagged ones. Stored scores must be set before load(), and a change
// made after it is checked only once another frame has run.
class DemoTutorial : public ::testing::Test {
 protected:
  void load(const char* scene = names::scenes::Demo) {
    engine.load_scene_now(scene);
    engine.run_frame();
  }
  // Looked up on each call, so no reference outlives a load(), which the last test runs twice.
  SceneObject& arrow() { return *engine.find("Level1st_Arrow"); }

  Engine engine{scenes::build_list()};
};

// Small houses pay nothing in the snow, so there the first thing to smash is a shop.
TEST_F(DemoTutorial, InTheSnowTheArrowShowsTheNearestShop) {
  load(names::scenes::Snow1);
  ASSERT_TRUE(arrow().active_in_hierarchy());
  const glm::vec3 start = engine.find("Truck1")->position();
  const SceneObject* nearest = nullptr;
  for (const SceneObject* b : engine.find_all_with_tag(names::tags::hurdles))
    if (building_kind(*b) == BuildingKind::Medium &&
        (nearest == nullptr || glm::distance(b->position(), start) < glm::distance(nearest->position(), start)))
      nearest = b;
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(engine.find("target5")->position(), nearest->position());
}

TEST_F(DemoTutorial, AFreshInstallationsFirstMatchShowsTheArrowOverTheTruckTowardTheNearestHouse) {
  load();
  ASSERT_TRUE(arrow().active_in_hierarchy());
  SceneObject& truck = *engine.find("Truck1");
  const SceneObject& checkpoint = *engine.find("target5");
  // With no small house this stays at 1e9 and the distance check below fails.
  float nearest = 1e9f;
  for (const SceneObject* b : engine.find_all_with_tag(names::tags::hurdles))
    if (building_kind(*b) == BuildingKind::Small)
      nearest = std::min(nearest, glm::distance(b->position(), truck.position()));
  EXPECT_NEAR(glm::distance(checkpoint.position(), truck.position()), nearest, 1e-3f) << "the nearest small house";

  truck.set_position(truck.position() + glm::vec3(6.0f, 0.0f, -4.0f));
  engine.run_frame();
  EXPECT_GT(arrow().position().y, truck.position().y + 3.0f) << "over the truck";
  EXPECT_NEAR(arrow().position().x, truck.position().x, 1e-3f) << "following it";
  const glm::vec3 forward = arrow().forward();
  EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "level";
  // The arrow hangs above the truck, so the height difference is dropped before comparing
  // directions; 0.99 allows about 8 degrees of error.
  glm::vec3 to_house = checkpoint.position() - arrow().position();
  to_house.y = 0.0f;
  EXPECT_GT(glm::dot(forward, glm::normalize(to_house)), 0.99f) << "pointing at the house";

  scoremanager::_instance->Addacore(10);
  engine.run_frame();
  EXPECT_FALSE(arrow().active_self()) << "its work is done at the first points";
}

TEST_F(DemoTutorial, APlayerWhoHasScoredBeforeSeesNoArrow) {
  for (const char* key : {names::keys::Totallscore, names::keys::Highscore}) {
    SCOPED_TRACE(key);
    // Both keys are cleared first so that each must hide the arrow alone: the second pass has a
    // total of 0 and a high score of 120.
    engine.settings().set_int(names::keys::Totallscore, 0);
    engine.settings().set_int(names::keys::Highscore, 0);
    engine.settings().set_int(key, 120);
    load();
    EXPECT_FALSE(arrow().active_self());
  }
}

}  // namespace
}  // namespace wy::test
