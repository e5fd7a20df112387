/*
 * Runs the match controller, scoremanager, in the arena and checks respawns, rival growth, stored
 * scores and its registration. Its first frame reads the pending points, deletes the last match's
 * scores and registers _instance, so tests run one frame before they credit points or wreck a
 * truck. Credits write the score and the settings at once, while respawns and growth happen in the
 * frames that follow. Settings outlive a scene load but the controller does not, so controller()
 * has to be asked again after one.
 */
#include "match/match_controller.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "match/arena_fixture.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

class MatchController : public ArenaFixture {
 protected:
  // The countdown's objects and the player's truck that are active, in this order.
  std::string respawn_state() {
    std::string state;
    for (const char* name : {"camera", "enemykillimage", "time1", "time2", "time3", "Truck1"}) {
      if (active(name)) state += state.empty() ? name : std::string(" ") + name;
    }
    return state;
  }

  // Wrecks the player's truck between frames and plays on for 300 frames; returns every change
  // of the respawn state as (frames after the frame that noticed the wreck, state).
  std::vector<std::pair<int, std::string>> wreck_player() {
    object("Truck1").set_active(false);
    std::vector<std::pair<int, std::string>> changes;
    // Read after the wreck, so the truck's disappearance is not itself listed as a change.
    std::string last = respawn_state();
    for (int offset = 0; offset < 300; ++offset) {
      frames(1);
      if (std::string now = respawn_state(); now != last) changes.emplace_back(offset, last = now);
      // The truck returns at offset 271; its place is checked in that frame, before it can move
      // on.
      if (offset == 271) {
        EXPECT_EQ(object("Truck1").position(), glm::vec3(40.30131f, 0.56f, 0.005427592f));
      }
    }
    return changes;
  }
};

TEST_F(MatchController, PlayerTruckComesBackAtItsSpawnPointAfterTheFullCountdownEveryTime) {
  frames(1);
  watch_log();
  // Each image stays 90 frames, which is 1.5 s at 60 a second, and 3 * 90 = 270. The truck follows
  // one frame later, and the remaining frames up to 300 must bring no further change.
  const std::vector<std::pair<int, std::string>> countdown = {
      {0, "camera enemykillimage time1"},  // the frame that notices the wreck
      {90, "camera enemykillimage time2"},
      {180, "camera enemykillimage time3"},
      {270, ""},  // 4.5 s later the images and the camera go; the truck is still away
      {271, "Truck1"},
  };
  EXPECT_EQ(wreck_player(), countdown);
  EXPECT_EQ(log_count("Tim"), 1);

  // Moves the truck away first, so that the second comeback must put it at the spawn point and not
  // just where it was.
  object("Truck1").set_position({5.0f, 0.0f, 5.0f});
  EXPECT_EQ(wreck_player(), countdown);
  EXPECT_EQ(log_count("Tim"), 2);
  EXPECT_EQ(engine().running_sequences(), 0u);
}

TEST_F(MatchController, TimLogIsWrittenInTheFrameThatNoticesTheWreck) {
  frames(1);
  watch_log();
  object("Truck1").set_active(false);
  frames(1);
  EXPECT_THAT(log(), ElementsAre("Tim"));
  frames(300);
  EXPECT_THAT(log(), ElementsAre("Tim"));  // once per wreck, not once per frame away
}

TEST_F(MatchController, WreckedRivalsAreBackAtTheirOwnSpawnPointsInTheNextFrameWithScoreAndSize) {
  frames(1);
  controller().Enemy3(150);
  frames(1);
  for (int n = 1; n <= 4; ++n) object(kTrucks[n]).set_active(false);
  frames(1);
  const glm::vec3 spawn[4] = {{38.0023f, 0.56f, -114.0041f},
                              {38.16589f, 0.56f, 59.11809f},
                              {38.02404f, 0.56f, 228.9611f},
                              {37.99424f, 0.56f, 330.0081f}};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(kTrucks[n + 1]);
    EXPECT_TRUE(active(kTrucks[n + 1]));
    EXPECT_EQ(object(kTrucks[n + 1]).position(), spawn[n]);
  }
  EXPECT_EQ(controller().enemy3score, 150);
  EXPECT_EQ(object(kTrucks[3]).local_scale(), glm::vec3(3.2f));
  // A rival's wreck starts no countdown of the player's.
  EXPECT_EQ(respawn_state(), "Truck1");
}

struct GrowthCase {
  int score;
  float scale;  // 1.5 is the scene's own
  bool logged;
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << "score " << c.score; }

class RivalGrowth : public MatchController, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(RivalGrowth, EveryRivalTakesTheScaleOfItsScoreAndLogsItEveryFrameFrom20) {
  const GrowthCase c = GetParam();
  // Below 20 points the controller leaves the scale alone, so 19 keeps the 1.5 set here; 20 to 149
  // give 2.2, and 150 or more give 3.2.
  for (int n = 1; n <= 4; ++n) object(kTrucks[n]).set_local_scale(1.5f);
  frames(1);
  scoremanager& m = controller();
  m.Enemy1(c.score);
  m.Enemy2(c.score);
  m.Enemy3(c.score);
  m.Enemy4(c.score);
  watch_log();
  frames(3);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(object(kTrucks[n]).local_scale(), glm::vec3(c.scale)) << kTrucks[n];
  }
  std::vector<std::string> expected;
  // Three frames with four lines each make twelve lines in rival order; an unlogged case skips the
  // loop and expects an empty log.
  for (int frame = 0; c.logged && frame < 3; ++frame)
    for (const char* line : {"Enemysize1", "Enemysize2", "Enemysize3", "Enemysize4"}) expected.emplace_back(line);
  EXPECT_EQ(log(), expected);
}

INSTANTIATE_TEST_SUITE_P(Scores, RivalGrowth,
                         ::testing::Values(GrowthCase{0, 1.5f, false}, GrowthCase{19, 1.5f, false},
                                           GrowthCase{20, 2.2f, true}, GrowthCase{149, 2.2f, true},
                                           GrowthCase{150, 3.2f, true}, GrowthCase{100000, 3.2f, true}));

TEST_F(MatchController, GrowthPutsTheScaleBackEveryFrame) {
  frames(1);
  controller().Enemy2(20);
  frames(1);
  // Stands for any other code that changes the size: the next frame sets 2.2 again, the scale for
  // 20 points.
  object(kTrucks[2]).set_local_scale(0.5f);
  frames(1);
  EXPECT_EQ(object(kTrucks[2]).local_scale(), glm::vec3(2.2f));
}

TEST_F(MatchController, FirstFrameDeletesTheLastMatchScoresAndKeepsPendingPointsAndNames) {
  StoredSettings& s = engine().settings();
  s.set_int(names::keys::Myscore, 5);
  for (const char* key : names::keys::rival_score) s.set_int(key, 9);
  s.set_int(names::keys::Totallscore, 100);
  s.set_string(names::keys::name1, "Rusty");
  frames(1);
  // find returns null for a missing key, which tells a deleted score from one stored as 0.
  EXPECT_EQ(s.find(names::keys::Myscore), nullptr);
  for (const char* key : names::keys::rival_score) {
    EXPECT_EQ(s.find(key), nullptr) << key;
  }
  EXPECT_EQ(stored(names::keys::Totallscore), 100);
  EXPECT_EQ(s.get_string(names::keys::name1), "Rusty");
}

TEST_F(MatchController, PlayerCreditsStoreTheScoreAndAddItToThePointsPendingAtTheStart) {
  engine().settings().set_int(names::keys::Totallscore, 100);
  frames(1);
  scoremanager& m = controller();
  m.Addacore(10);
  // Addacore stores the points pending at the start plus the whole score so far: 100 + 60 = 160.
  m.Addacore(50);
  EXPECT_EQ(m.score, 60);
  EXPECT_EQ(object("scoretext").get<Text>()->text, "60");
  EXPECT_EQ(stored(names::keys::Myscore), 60);
  EXPECT_EQ(stored(names::keys::Totallscore), 160);

  // What was pending at the start counts, not what the key holds by now.
  engine().settings().set_int(names::keys::Totallscore, 7);
  // The score is now 80, so the key becomes 100 + 80 = 180; the 7 written in between is
  // overwritten.
  m.Addacore(20);
  EXPECT_EQ(stored(names::keys::Totallscore), 180);
}

TEST_F(MatchController, TwoMatchesInARowLeaveBothMatchesPointsPending) {
  frames(1);
  controller().Addacore(60);
  engine().load_scene_now(kArena);
  // This frame picks up the 60 points as pending, so the 30 credited next give 90 and not 30.
  frames(1);
  EXPECT_EQ(controller().score, 0);
  EXPECT_EQ(engine().settings().find(names::keys::Myscore), nullptr);
  EXPECT_EQ(stored(names::keys::Totallscore), 60);
  controller().Addacore(30);
  EXPECT_EQ(stored(names::keys::Myscore), 30);
  EXPECT_EQ(stored(names::keys::Totallscore), 90);

  // A match without points leaves them as they were.
  engine().load_scene_now(kArena);
  frames(100);
  EXPECT_EQ(engine().settings().find(names::keys::Myscore), nullptr);
  EXPECT_EQ(stored(names::keys::Totallscore), 90);
}

TEST_F(MatchController, PendingPointsSaturateInsteadOfOverflowing) {
  engine().settings().set_int(names::keys::Totallscore, INT_MAX - 5);
  frames(1);
  // The sum would pass INT_MAX by 5, and signed overflow is undefined behaviour in C++, so it
  // stops at the largest int. The match's own score is not affected.
  controller().Addacore(10);
  EXPECT_EQ(stored(names::keys::Myscore), 10);
  EXPECT_EQ(stored(names::keys::Totallscore), INT_MAX);
}

TEST_F(MatchController, RivalCreditStoresOnlyThatRivalsKey) {
  frames(1);
  StoredSettings& s = engine().settings();
  controller().Enemy2(20);
  // A second equal credit shows that the key holds the running total, 40, and not the last credit.
  controller().Enemy2(20);
  EXPECT_EQ(controller().enemy2score, 40);
  EXPECT_EQ(stored(names::keys::enemy2score), 40);
  for (const char* key : {names::keys::Myscore, names::keys::Totallscore, names::keys::enemy1score,
                          names::keys::enemy3score, names::keys::enemy4score}) {
    EXPECT_EQ(s.find(key), nullptr) << key;
  }
  EXPECT_EQ(object("scoretext").get<Text>()->text, "0");

  // The amounts differ, so a credit stored under another rival's key would show.
  controller().Enemy1(1);
  controller().Enemy3(3);
  controller().Enemy4(4);
  EXPECT_EQ(stored(names::keys::enemy1score), 1);
  EXPECT_EQ(stored(names::keys::enemy3score), 3);
  EXPECT_EQ(stored(names::keys::enemy4score), 4);
  EXPECT_EQ(controller().score, 0);
}

TEST_F(MatchController, RegistersOnItsFirstFrameAndAgainAfterAReload) {
  // Set to something other than 60 so that the controller's own setting can be seen.
  engine().set_target_frame_rate(30);
  // Loading alone does not register; the reference stays empty until the controller's first frame.
  EXPECT_FALSE(scoremanager::_instance);
  frames(1);
  EXPECT_EQ(scoremanager::_instance.get(), &controller());
  EXPECT_EQ(engine().time().target_frame_rate, 60);

  engine().load_scene_now(kArena);
  EXPECT_FALSE(scoremanager::_instance);  // the earlier controller is gone with its scene
  frames(1);
  EXPECT_EQ(scoremanager::_instance.get(), &controller());

  engine().load_scene_now(kOther);
  EXPECT_FALSE(scoremanager::_instance);
}

TEST_F(MatchController, ASecondControllerDoesNotTakeOverALiveRegistration) {
  frames(1);
  scoremanager& first = controller();
  auto& second = engine().create("second").add<scoremanager>();
  // Gives the second controller the first one's objects, so that it has what it needs to run a
  // frame.
  second.camera = first.camera;
  second.enemykillimage = first.enemykillimage;
  second.time1 = first.time1;
  second.time2 = first.time2;
  second.time3 = first.time3;
  second.player = first.player;
  second.scoretext = first.scoretext;
  for (int n = 0; n < 4; ++n) second.rival(n) = first.rival(n);
  frames(1);
  // Without this the next check would also pass if the second controller had never started.
  ASSERT_TRUE(second.started());
  EXPECT_EQ(scoremanager::_instance.get(), &first);
}

}  // namespace
}  // namespace wy::test
