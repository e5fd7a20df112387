/*
 * Checks which of five targets the tutorial arrow turns to, given ten checkpoint flags and three
 * stored slide numbers. A test sets flags or settings, and facing() runs a frame and names the
 * target that lies in the arrow's forward direction.
 */
#include "match/tutorial_arrow.hpp"

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy::test {
namespace {

// The arrow at the origin, five targets around it, each at another height.
class TutorialArrow : public ::testing::Test {
 protected:
  // The load stands in the constructor body because arrow is set to null after engine_ is built;
  // by then the pointer that build() stores is kept.
  TutorialArrow() : engine_({{"Arena", [this](Engine& e) { build(e); }}}) { engine_.load_scene_now("Arena"); }

  void build(Engine& e) {
    arrow = &e.create("Arrow").add<Level1st_Arrow>();
    // Seen from above, neighbouring directions are at least 45 degrees apart, so the 0.9999 limit
    // in facing() can match one target at most.
    const glm::vec3 places[5] = {{10, 5, 0}, {0, -3, 10}, {-10, 20, 0}, {0, 0, -10}, {7, 40, 7}};
    Ref<SceneObject>* fields[5] = {&arrow->target1, &arrow->target2, &arrow->target3, &arrow->target4, &arrow->target5};
    for (int i = 0; i < 5; ++i) {
      SceneObject& target = e.create("target" + std::to_string(i + 1));
      target.set_position(places[i]);
      *fields[i] = target;
    }
  }

  // Takes flag numbers from 1 to 10 and clears the rest, so an empty list leaves no flag set.
  void set_flags(std::initializer_list<int> on) {
    bool* flags[10] = {&arrow->Checkpoint1Status, &arrow->Checkpoint2Status, &arrow->Checkpoint3Status,
                       &arrow->Checkpoint4Status, &arrow->Checkpoint5Status, &arrow->Checkpoint6Status,
                       &arrow->Checkpoint7Status, &arrow->Checkpoint8Status, &arrow->Checkpoint9Status,
                       &arrow->Checkpoint10Status};
    for (bool* flag : flags) *flag = false;
    for (int n : on) *flags[n - 1] = true;
  }

  std::string facing() {
    engine_.run_frame();
    const glm::vec3 forward = arrow->object().forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);  // level, whatever the target's height
    for (int i = 1; i <= 5; ++i) {
      const glm::vec3 to = engine_.find("target" + std::to_string(i))->position();
      const glm::vec3 flat = glm::normalize(glm::vec3(to.x, 0, to.z));
      if (glm::dot(flat, forward) > 0.9999f) return "target" + std::to_string(i);
    }
    return "none";
  }

  Engine engine_;
  Level1st_Arrow* arrow = nullptr;
};

TEST_F(TutorialArrow, TheFirstTrueFlagChoosesTheTarget) {
  struct Case {
    std::initializer_list<int> flags;
    const char* target;
  };
  // {2, 7} gives target2 although 7 alone gives target1, so the lower flag number wins.
  const Case cases[] = {{{10}, "target5"}, {{1}, "target1"}, {{2, 7}, "target2"}, {{3, 10}, "target3"},
                        {{4}, "target1"},  {{5}, "target2"}, {{6}, "target3"},    {{7}, "target1"},
                        {{8}, "target2"},  {{9}, "target3"}};
  for (const Case& c : cases) {
    set_flags(c.flags);
    EXPECT_EQ(facing(), c.target) << *c.flags.begin();
  }
}

TEST_F(TutorialArrow, StoredSlidesSummingToNineWinOverTheLastFlagAndNoTargetKeepsTheTurn) {
  EXPECT_EQ(facing(), "target5");  // the class's own flags, nothing stored
  engine_.settings().set_int(names::keys::Slide1, 4);
  engine_.settings().set_int(names::keys::Slide2, 3);
  // 4 + 3 + 2 = 9 selects target4 while the flags still ask for target5. Changing the last number
  // to 3 makes 10, which ends that choice.
  engine_.settings().set_int(names::keys::Slide3, 2);
  EXPECT_EQ(facing(), "target4");
  engine_.settings().set_int(names::keys::Slide3, 3);
  set_flags({});
  EXPECT_EQ(facing(), "target4");  // unchanged: no target this frame
}

}  // namespace
}  // namespace wy::test
