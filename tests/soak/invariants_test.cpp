/*
 * Plays the Demo scene and checks the frame rules from both sides: they stay quiet through sound
 * play and a reload, and name the fault when something is broken. The fixture loads the scene and
 * runs three frames through frame(), which pairs each frame with one check. That pairing matters
 * because the checker remembers scores, heights and scene objects between calls, so a fall or a
 * leftover shows only against an earlier check.
 */
#include "soak/invariants.hpp"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_list.hpp"

namespace wy {
namespace {

// The arena a few frames in, every rule holding; each case then breaks one as a fault would.
class SoakInvariants : public ::testing::Test {
 protected:
  SoakInvariants() {
    engine.load_scene_now(names::scenes::Demo);
    for (int i = 0; i < 3; ++i) frame();
  }
  std::string frame() {
    engine.run_frame();
    return invariants.check(engine);
  }

  Engine engine{scenes::build_list()};
  soak::FrameInvariants invariants;
};

TEST_F(SoakInvariants, APlayedArenaHoldsEveryRule) {
  for (int i = 0; i < 120; ++i) ASSERT_EQ(frame(), "");
}

TEST_F(SoakInvariants, EachBrokenRuleIsNamed) {
  const struct {
    const char* fault;
    void (*make)(Engine&);
    const char* told;
  } cases[] = {
      {"a position that is not a number",
       [](Engine& e) { e.find_required("Truck1").set_position(glm::vec3(std::numeric_limits<float>::quiet_NaN())); },
       "is not finite"},
      {"a rival beyond the walls",
       [](Engine& e) {
         e.find_required(names::objects::rival_truck[2]).set_position({0.0f, 0.56f, 900.0f});
       },
       "is outside the arena"},
      {"a truck lifted off its height",
       [](Engine& e) {
         e.find_required(names::objects::rival_truck[0]).translate({0.0f, 3.0f, 0.0f});
       },
       "off the ground"},
      {"a score that falls", [](Engine&) { scoremanager::_instance->enemy3score = -10; }, "fell from 0 to -10"},
      {"a stored number that became text", [](Engine& e) { e.settings().set_string(names::keys::Highscore, "lots"); },
       "\"Highscore\" is not a whole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // Each case has its own engine and checker, so one fault cannot show up in the next.
    Engine fresh{scenes::build_list()};
    fresh.load_scene_now(names::scenes::Demo);
    soak::FrameInvariants rules;
    // The checks before the fault give the rules something to compare with: "fell from 0 to -10"
    // needs an earlier check that saw 0.
    for (int i = 0; i < 2; ++i) {
      fresh.run_frame();
      ASSERT_EQ(rules.check(fresh), "");
    }
    c.make(fresh);
    EXPECT_NE(rules.check(fresh).find(c.told), std::string::npos) << rules.check(fresh);
  }
}

TEST_F(SoakInvariants, AnObjectOfAnUnloadedSceneThatStaysAliveIsALeak) {
  // This owning pointer keeps one object alive past its scene; the checker's own pointers are weak
  // and would not.
  const std::shared_ptr<SceneObject> held = engine.objects().back();
  engine.load_scene(names::scenes::Demo);
  std::string told;
  for (int i = 0; i < 3 && told.empty(); ++i) told = frame();
  EXPECT_NE(told.find("of the unloaded scene is still alive"), std::string::npos) << told;
}

TEST_F(SoakInvariants, AReloadThatFreesTheOldSceneHoldsEveryRule) {
  engine.load_scene(names::scenes::Demo);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(frame(), "");
  // One load is the fixture's, the other the reload.
  EXPECT_EQ(invariants.scene_loads(), 2);
}

}  // namespace
}  // namespace wy
