// The player truck's growth stages and score pop-ups, and what a wreck leaves of them.
#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "support/idle_controller.hpp"
#include "support/player_truck.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy {
namespace {

// The truck with its drive and arm machines and its swing, the match screen's banner and five
// pop-ups (inactive, named after their fields) and the growth sound.
class Growth : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = &test::register_idle_controller(engine);
    const test::PlayerTruck rig = test::make_player_truck(engine);
    truck = &rig.truck;
    player = &rig.player;
    swing = &test::add_player_swing(engine, *truck);
    frames(1);
  }

  // The result of find is used unchecked, so the name must exist in the scene, switched on or off.
  bool shown(const char* name) { return engine.find(name)->active_self(); }
  float scale() const { return truck->local_scale().x; }
  std::uint64_t sounds() const { return player->soudsize->plays(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }

  Engine engine{SceneList{}};
  scoremanager* controller = nullptr;
  SceneObject* truck = nullptr;
  Player* player = nullptr;
  physicsoverlap1* swing = nullptr;
};

TEST_F(Growth, EachThresholdReachesItsStageInThatFrameAndItsScale0_3SecondsLater) {
  const struct {
    int score;
    int stages;  // how many flags have gone false
    float scale;
  } cases[] = {{69, 0, 1.0f}, {70, 1, 2.0f}, {199, 1, 2.0f}, {200, 2, 3.0f}, {400, 3, 4.0f}, {600, 4, 4.8f}};
  // One truck goes through the whole table, so each row starts from the stage the row before left.
  // 69 and 199 sit just under a threshold and must change nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    const std::uint64_t sounds_before = sounds();
    // A flag starts true and goes false when its stage is reached, so adding up the negations
    // gives the stages passed so far.
    const int stages_before = !player->sizesoud + !player->sizesoud1 + !player->sizesoud2 + !player->sizesoud3;
    controller->score = c.score;
    frames(1);
    const int stages = !player->sizesoud + !player->sizesoud1 + !player->sizesoud2 + !player->sizesoud3;
    EXPECT_EQ(stages, c.stages);
    const bool reached = stages > stages_before;
    EXPECT_EQ(sounds() - sounds_before, static_cast<std::uint64_t>(stages - stages_before));
    EXPECT_EQ(shown("sizeimage"), reached);
    // The frame that reached the stage does not count: 17 more make 0.283 s and leave the banner
    // on, the 18th makes 0.3 s, hides it and sets the scale.
    frames(17);
    EXPECT_EQ(shown("sizeimage"), reached) << "still on 0.28 s later";
    frames(1);
    EXPECT_FALSE(shown("sizeimage"));
    EXPECT_FLOAT_EQ(scale(), c.scale);
  }
}

// 450 passes 70, 200 and 400 but not 600, so three flags drop and three sounds play in one frame.
// The waits end 18 frames later, and the scale must be the third stage's 4, not 2 or 3.
TEST_F(Growth, SeveralStagesInOneFrameEndAtTheLargestScale) {
  controller->score = 450;
  frames(1);
  EXPECT_FALSE(player->sizesoud);
  EXPECT_FALSE(player->sizesoud1);
  EXPECT_FALSE(player->sizesoud2);
  EXPECT_TRUE(player->sizesoud3);
  EXPECT_EQ(sounds(), 3u);
  EXPECT_FALSE(swing->attack);
  frames(18);
  EXPECT_FLOAT_EQ(scale(), 4.0f);
}

// Stage 1 falls in frame 1 and stage 2 in frame 13, so their waits end in frames 19 and 31. The
// banner is shared but each stage sets its own scale: 2 comes in frame 19 and holds through frame
// 30, then 3.
TEST_F(Growth, BannerOfAStageReachedWhileAnotherWaitsGoesOffWithTheFirstSequence) {
  controller->score = 70;
  frames(1);  // stage 1 at frame 1
  frames(11);
  controller->score = 200;
  frames(1);  // stage 2, 0.2 s later
  EXPECT_TRUE(shown("sizeimage"));
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  frames(6);  // 0.3 s after stage 1
  EXPECT_FALSE(shown("sizeimage")) << "stage 1's sequence switches off stage 2's banner";
  EXPECT_FLOAT_EQ(scale(), 2.0f);
  frames(11);
  EXPECT_FLOAT_EQ(scale(), 2.0f);
  frames(1);
  EXPECT_FLOAT_EQ(scale(), 3.0f);
  EXPECT_FALSE(shown("sizeimage"));
}

TEST_F(Growth, FirstStageSwitchesTheSwingToAttack) {
  SceneObject& building = engine.create("House");
  building.set_tag(names::tags::hurdles);
  building.set_position({0.0f, 0.0f, 2.5f});
  building.add<BoxCollider>();
  frames(1);
  EXPECT_EQ(swing->animator->state(), names::animations::SwordAndShieldSlash0);
  // Leaves the first swing's state. The house stays in range, so the next frame swings again, now
  // with the other animation.
  swing->animator->play("Rest");
  controller->score = 70;
  frames(1);
  EXPECT_FALSE(physicsoverlap1::_instace->attack);
  EXPECT_EQ(swing->animator->state(), names::animations::Attack);
}

// Each pop-up operation shows its own image, and every call switches it off 0.8 s later.
TEST_F(Growth, EveryPopUpCallSwitchesItsImageOff0_8SecondsLaterWhateverLaterCallsDid) {
  const struct {
    void (*on)(Player&);
    const char* image;
  } popups[] = {{[](Player& p) { p.scoreimageon(); }, "scoreimage"},
                {[](Player& p) { p.scoreimageonmediams(); }, "scoreimagemediam"},
                {[](Player& p) { p.scoreimageonlarges(); }, "scoreimagelarge"},
                {[](Player& p) { p.enmyimageon(); }, "scoreimage1"},
                {[](Player& p) { p.Enemydestroyimageon(); }, "Destroyimage"}};
  for (const auto& popup : popups) {
    SCOPED_TRACE(popup.image);
    // Calls at 0 s, 0.5 s and 1.0 s: on until 0.8 s, off, on again at 1.0 s, off at 1.3 s.
    std::string timeline;
    // A call comes before its frame, and the image goes off in the 48th frame run after it. Call 0
    // clears it at index 47, call 30 at index 77 although call 60 has switched it on again, and
    // call 60's own end, index 107, lies past the loop. That gives 47 on, 13 off, 17 on and 19
    // off, 96 in all.
    for (int frame = 0; frame < 96; ++frame) {
      if (frame == 0 || frame == 30 || frame == 60) popup.on(*player);
      frames(1);
      timeline += shown(popup.image) ? '#' : '.';
    }
    const std::string expected =
        std::string(47, '#') + std::string(13, '.') + std::string(17, '#') + std::string(19, '.');
    EXPECT_EQ(timeline, expected);
    for (const auto& other : popups) {
      if (other.image == popup.image) continue;
      EXPECT_FALSE(shown(other.image)) << other.image;
    }
  }
}

TEST_F(Growth, AWreckPopsBothImagesTogether) {
  player->enmyimageon();
  player->Enemydestroyimageon();
  EXPECT_TRUE(shown("scoreimage1"));
  EXPECT_TRUE(shown("Destroyimage"));
  frames(48);
  EXPECT_FALSE(shown("scoreimage1"));
  EXPECT_FALSE(shown("Destroyimage"));
}

TEST_F(Growth, AWreckWhileGrowthAndPopUpsWaitLeavesTheEarnedSizeAndNothingOnScreen) {
  controller->score = 250;  // stages 1 and 2 in one frame
  frames(1);
  player->scoreimageonmediams();
  player->enmyimageon();
  player->Enemydestroyimageon();
  frames(5);
  // Only 5 of the 18 frames the growth waits for have passed, so switching the truck off must
  // itself set scale 3 and hide the images, with no frame run in between. The 60 frames after it
  // outlast the longest wait, 48.
  truck->set_active(false);
  EXPECT_FLOAT_EQ(scale(), 3.0f) << "the highest stage reached";
  for (const char* name : {"sizeimage", "scoreimagemediam", "scoreimage1", "Destroyimage"})
    EXPECT_FALSE(shown(name)) << name;
  frames(60);
  truck->set_active(true);
  frames(30);
  EXPECT_FLOAT_EQ(scale(), 3.0f);
  EXPECT_EQ(sounds(), 2u) << "no stage is reached again";
  EXPECT_FALSE(shown("sizeimage"));
}

}  // namespace
}  // namespace wy
