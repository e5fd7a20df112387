// The arena's trucks wreck each other through their own swings and hammer windows, and come
// back through the match controller.
#include <gtest/gtest.h>

#include "demo_arena.hpp"
#include "destruction/wrecks.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "rivals/rival_hammers.hpp"
#include "rivals/roaming.hpp"
#include "scenes/process_state.hpp"
#include "scenes/scene_list.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {
namespace {

class DemoWrecks : public DemoArena {
 protected:
  SceneObject& rival(int n) { return object(names::objects::rival_truck[n - 1]); }
  scoremanager& controller() { return *scoremanager::_instance; }

  // Scores that give both trucks their sizes, which they take within 20 frames.
  void set_scores(int player, int n, int rival_score) {
    controller().score = player;
    controller().rival_score(n - 1) = rival_score;
    frames(20);
  }
  // The player's truck on the open street at its start, facing up it; rival n gap units
  // farther up, both bodies' ends apart by at least that, roaming down toward the truck as
  // after the start button.
  void meet(int n, float gap) {
    SceneObject& truck = object("Truck1");
    truck.set_position(scoremanager::kPlayerSpawn);
    truck.set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float ends = kBodyHalfLength * (truck.local_scale().z + rival(n).local_scale().z);
    SceneObject& r = rival(n);
    r.set_position(truck.position() + glm::vec3(0.0f, 0.0f, gap + ends));
    r.set_position({r.position().x, scoremanager::kRivalSpawn[n - 1].y, r.position().z});
    auto& roaming = *r.get<EnemyScript>();
    roaming.Target = {truck.position().x, r.position().y, truck.position().z - 50.0f};
    roaming.timer = 0.0f;
    r.look_at(roaming.Target);
    roaming.set_enabled(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  // Frames until the object is found inactive at the end of one, at most limit.
  int frames_until_inactive(const SceneObject& o, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.run_frame();
      if (!o.active_self()) return frame;
    }
    return limit + 1;
  }
  static constexpr float kBodyHalfLength = 2.1f;  // a truck's body at scale 1
};

// The player's truck and rival 1 at the sizes their scores give them, meeting on the street.
struct Meeting {
  const char* name;
  int player_score;
  int rival_score;
  float player_scale;
  float rival_scale;
};

class TrucksMeeting : public DemoWrecks, public ::testing::WithParamInterface<Meeting> {};

// A leading player drives up the street at the rival coming down it, and its swing wrecks the
// rival; a leading rival roams into the player's idle truck, halts, faces it and its hammer
// window wrecks it. Whatever the two trucks' sizes.
TEST_P(TrucksMeeting, TheLeadingTruckWrecksTheTrailingOne) {
  const Meeting& m = GetParam();
  const bool player_leads = m.player_score > m.rival_score;
  set_scores(m.player_score, 1, m.rival_score);
  ASSERT_FLOAT_EQ(object("Truck1").local_scale().x, m.player_scale);
  ASSERT_FLOAT_EQ(rival(1).local_scale().x, m.rival_scale);
  meet(1, 10.0f);
  Vval = player_leads ? 1.0f : 0.0f;
  const MatchTally& tally = MatchTally::of(engine);
  for (int frame = 0; frame < 360 && tally.rival_wrecks(1) + tally.player_wrecks(1) == 0; ++frame) engine.run_frame();
  Vval = 0.0f;
  EXPECT_EQ(tally.rival_wrecks(1), player_leads ? 1 : 0) << "within six seconds";
  EXPECT_EQ(tally.player_wrecks(1), player_leads ? 0 : 1) << "within six seconds";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TrucksMeeting,
    ::testing::Values(Meeting{"Player1", 60, 40, 1.0f, 2.2f}, Meeting{"Player2", 150, 100, 2.0f, 2.2f},
                      Meeting{"Player3", 300, 160, 3.0f, 3.2f}, Meeting{"Player4_8", 650, 300, 4.8f, 3.2f},
                      Meeting{"Rival1", 0, 10, 1.0f, 1.0f}, Meeting{"Rival2_2", 60, 80, 1.0f, 2.2f},
                      Meeting{"Rival3_2", 250, 300, 3.0f, 3.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither leads: a rival roaming into the idle player's truck halts and swings, then goes on
// through it and out the other side, small or grown; neither stays inside the other.
TEST_F(DemoWrecks, ARivalThatCannotWreckThePlayerPassesThroughItsTruck) {
  for (const int score : {0, 200}) {
    SCOPED_TRACE(score);
    set_scores(score, 3, score);
    meet(3, 10.0f);
    SceneObject& truck = object("Truck1");
    const float touching = kBodyHalfLength * (truck.local_scale().z + rival(3).local_scale().z);
    // Where the rival roams after its next target draw is chance, and it halts again each time
    // it swings at the truck it is inside (up to about eight seconds); that it comes out is not.
    int met_at = -1;
    int apart_at = -1;
    for (int frame = 0; frame < 600 && apart_at < 0; ++frame) {
      engine.run_frame();
      const bool inside = glm::distance(truck.position(), rival(3).position()) < touching;
      if (inside && met_at < 0) met_at = frame;
      if (!inside && met_at >= 0) apart_at = frame;
    }
    ASSERT_GE(met_at, 0) << "never met";
    EXPECT_GE(apart_at, 0) << "still inside after ten seconds";
    EXPECT_TRUE(truck.active_self());
    EXPECT_TRUE(rival(3).active_self());
  }
}

TEST_F(DemoWrecks, EveryTruckCarriesItsWreckAndEveryRivalHammerCreditsItsOwnRival) {
  EXPECT_NE(object("Truck1").get<Playerexplosion>(), nullptr);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(rival(n).get<Enemyxplosion>(), nullptr) << n;
  EXPECT_NE(object(names::objects::rival_hammer[0]).get<EnemyHammer>(), nullptr);
  EXPECT_NE(object(names::objects::rival_hammer[1]).get<EnemyHammer1>(), nullptr);
  EXPECT_NE(object(names::objects::rival_hammer[2]).get<EnemyHammer2>(), nullptr);
  EXPECT_NE(object(names::objects::rival_hammer[3]).get<EnemyHammer3>(), nullptr);
}

// The player (60) leads rival 2 (40): its own swing wrecks the rival, which roamed into it and
// halted, and the rival is back at its spawn point, roaming, with its 40 points.
TEST_F(DemoWrecks, ThePlayersSwingWrecksARivalItLeads) {
  set_scores(60, 2, 40);
  meet(2, 10.0f);
  for (int frame = 0; frame < 240 && controller().score == 60; ++frame) engine.run_frame();
  EXPECT_EQ(controller().score, 60 + Enemyxplosion::kWreckPoints) << "wrecked within four seconds";
  EXPECT_EQ(controller().rival_score(1), 40);
  EXPECT_TRUE(rival(2).active_self());
  EXPECT_NEAR(glm::distance(rival(2).position(), scoremanager::kRivalSpawn[1]), 0.0f, 0.2f);
  EXPECT_TRUE(object("scoreimage1").active_self());
  EXPECT_TRUE(object("Destroyimage").active_self());
  EXPECT_EQ(MatchTally::of(engine).rival_wrecks(2), 1);
  engine.run_frame();
  EXPECT_TRUE(rival(2).get<EnemyScript>()->enabled()) << "back roaming, though it was halted when struck";
}

// Rival 1 (80) leads the player (60): roaming into the player's truck it halts, and its hammer
// window wrecks the truck, whose own swings at the rival do nothing; the truck is back at its
// spawn point after the countdown.
TEST_F(DemoWrecks, ALeadingRivalsWindowWrecksThePlayer) {
  set_scores(60, 1, 80);
  meet(1, 10.0f);
  SceneObject& truck = object("Truck1");
  int first_swing = 0;
  for (; first_swing < 240 && rival(1).get<EnemyScript>()->enabled(); ++first_swing) engine.run_frame();
  ASSERT_LT(first_swing, 240) << "it reached the truck and halted";
  const int wrecked_after = frames_until_inactive(truck, 240);
  ASSERT_LE(wrecked_after, 240) << "wrecked within four seconds of the halt";
  EXPECT_GE(wrecked_after, 119) << "the window opens 2 s after the first swing";
  EXPECT_TRUE(engine.log().contains("Firstplayer"));
  EXPECT_EQ(controller().score, 60);
  EXPECT_EQ(controller().rival_score(0), 80);
  EXPECT_EQ(MatchTally::of(engine).player_wrecks(1), 1);
  for (int frame = 0; frame < 271 && !truck.active_self(); ++frame) engine.run_frame();
  ASSERT_TRUE(truck.active_self());
  EXPECT_NEAR(truck.position().x, scoremanager::kPlayerSpawn.x, 1e-3f);
  EXPECT_NEAR(truck.position().z, scoremanager::kPlayerSpawn.z, 1e-3f);
}

// A rival parked beside a shop swings at it: its hammer window's trigger earns the rival 20
// points, and the solid head beside it shows the shop's break. Both need the rival's hammer to
// come before the buildings in the arena's creation order.
TEST_F(DemoWrecks, ARivalsWindowTakesAShopForTwentyPointsAndShowsItsBreak) {
  SceneObject* shop = nullptr;
  for (SceneObject* b : engine.find_all_with_tag(names::tags::hurdles))
    if (b->name().starts_with("Shop ")) {
      shop = b;
      break;
    }
  ASSERT_NE(shop, nullptr);
  const std::string name = shop->name();
  const Ref<SceneObject> target = *shop;
  SceneObject& truck = rival(3);
  truck.set_position({shop->position().x - 4.0f, truck.position().y, shop->position().z});
  engine.log().clear();
  for (int frame = 0; frame < 240 && target; ++frame) engine.run_frame();
  EXPECT_FALSE(target) << "taken within four seconds";
  EXPECT_EQ(controller().rival_score(2), RivalHammer::kPoints);
  EXPECT_EQ(controller().score, 0);
  EXPECT_TRUE(engine.log().contains("Explode")) << "the shop's own break ran";
  SceneObject* effect = engine.find(name);
  EXPECT_NE(effect, nullptr) << "its mesh explosion, named after it";
  EXPECT_EQ(MatchTally::of(engine).broken(BuildingKind::Medium, 3), 1);
}

// A wreck's grid reaches below the ground it stands on; its pieces must come out on top of the
// ground, not through it.
TEST_F(DemoWrecks, WreckPiecesSettleOnTheGroundNotBelowIt) {
  std::uint64_t last_before = 0;
  for (const auto& o : engine.objects()) last_before = std::max(last_before, o->creation_index());
  object("Truck1").get<Playerexplosion>()->explode();
  for (int frame = 0; frame < 60; ++frame) engine.run_frame();
  int pieces = 0;
  for (const auto& o : engine.objects()) {
    if (o->creation_index() <= last_before || o->get<RigidBody>() == nullptr) continue;
    ++pieces;
    EXPECT_GT(o->position().y, 0.0f) << o->name() << " " << o->creation_index();
  }
  EXPECT_GT(pieces, 0);
}

}  // namespace
}  // namespace wy::test
