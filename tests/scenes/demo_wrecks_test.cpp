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

namespace wy::test {
namespace {

class DemoWrecks : public DemoArena {
 protected:
  SceneObject& rival(int n) { return object(names::objects::rival_truck[n - 1]); }
  scoremanager& controller() { return *scoremanager::_instance; }

  // The rival stands gap units ahead of the player's truck, both on the open street at the
  // player's start, the player facing it; the rival roams as after the start button.
  void face_off(int n, float gap) {
    SceneObject& truck = object("Truck1");
    truck.set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rival(n).set_position(truck.position() + glm::vec3(0.0f, 0.0f, gap));
    rival(n).get<EnemyScript>()->set_enabled(true);
  }
  // Frames until the object is found inactive at the end of one, at most limit.
  int frames_until_inactive(const SceneObject& o, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.run_frame();
      if (!o.active_self()) return frame;
    }
    return limit + 1;
  }
};

TEST_F(DemoWrecks, EveryTruckCarriesItsWreckAndEveryRivalHammerCreditsItsOwnRival) {
  EXPECT_NE(object("Truck1").get<Playerexplosion>(), nullptr);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(rival(n).get<Enemyxplosion>(), nullptr) << n;
  EXPECT_NE(object(names::objects::rival_hammer[0]).get<EnemyHammer>(), nullptr);
  EXPECT_NE(object(names::objects::rival_hammer[1]).get<EnemyHammer1>(), nullptr);
  EXPECT_NE(object(names::objects::rival_hammer[2]).get<EnemyHammer2>(), nullptr);
  EXPECT_NE(object(names::objects::rival_hammer[3]).get<EnemyHammer3>(), nullptr);
}

// The player (60) leads rival 2 (40): its own swing wrecks the rival, halted in front of it,
// and the rival is back at its spawn point, roaming, with its 40 points.
TEST_F(DemoWrecks, ThePlayersSwingWrecksARivalItLeads) {
  controller().score = 60;
  controller().rival_score(1) = 40;
  face_off(2, 4.5f);
  int frames = 0;
  while (controller().score == 60 && frames < 120) {
    engine.run_frame();
    ++frames;
  }
  EXPECT_EQ(controller().score, 60 + Enemyxplosion::kWreckPoints) << "wrecked within two seconds";
  EXPECT_EQ(controller().rival_score(1), 40);
  EXPECT_TRUE(rival(2).active_self());
  EXPECT_NEAR(glm::distance(rival(2).position(), scoremanager::kRivalSpawn[1]), 0.0f, 0.2f);
  EXPECT_TRUE(object("scoreimage1").active_self());
  EXPECT_TRUE(object("Destroyimage").active_self());
  EXPECT_EQ(MatchTally::of(engine).rival_wrecks(2), 1);
  engine.run_frame();
  EXPECT_TRUE(rival(2).get<EnemyScript>()->enabled()) << "back roaming, though it was halted when struck";
}

// Rival 1 (80) leads the player (60): its hammer window wrecks the player's truck, whose own
// swings at the rival do nothing; the truck is back at its spawn point after the countdown.
TEST_F(DemoWrecks, ALeadingRivalsWindowWrecksThePlayer) {
  controller().score = 60;
  controller().rival_score(0) = 80;
  face_off(1, 4.5f);
  SceneObject& truck = object("Truck1");
  const int wrecked_after = frames_until_inactive(truck, 240);
  ASSERT_LE(wrecked_after, 240) << "wrecked within four seconds";
  EXPECT_GE(wrecked_after, 120) << "the window opens 2 s after the first swing";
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
