// Trucks wreck each other with their hammers by the score rules and the names, through real
// contacts in a small arena; the match controller brings the wrecked back.
#include "destruction/wrecks.hpp"

#include <cmath>

#include "destruction/combat_arena.hpp"

namespace wy::test {
namespace {

// With kWreckPiecesInRow at 2 this is 2 * 2 * 2 = 8, the number of cubes one wreck leaves.
constexpr int kPieces =
    CombatArena::kWreckPiecesInRow * CombatArena::kWreckPiecesInRow * CombatArena::kWreckPiecesInRow;
// Counted at 60 frames to the second, as is the countdown below: 48 / 60 = 0.8 and 270 / 60 = 4.5.
constexpr int kFramesPerPopup = 48;      // 0.8 s
constexpr int kFramesOfCountdown = 270;  // 4.5 s

// Googletest builds a new fixture, and with it a new engine, for each test, so scores, log lines
// and pieces never carry over from one case to the next.
class Wrecks : public CombatArena {
 protected:
  // With a frame, in which the controller sizes the rival by its score.
  void set_scores(int player, int rival_n, int rival) {
    controller().score = player;
    // Rivals are numbered from 1 in the tests but from 0 in the controller.
    controller().rival_score(rival_n - 1) = rival;
    frames(1);
  }
  // Counts the cubes within 3 units of a point. Trucks in the row stand 15 apart, so the pieces of
  // a neighbour's wreck stay out of the count.
  int pieces_near(const glm::vec3& at) {
    int n = 0;
    for (SceneObject* piece : engine().find_all("Cube"))
      n += !piece->destroyed() && glm::distance(piece->position(), at) < 3.0f;
    return n;
  }
  // The player first, then rivals 1 to 4, so one comparison shows a change in any score.
  std::vector<int> scores() {
    return {controller().score, controller().rival_score(0), controller().rival_score(1), controller().rival_score(2),
            controller().rival_score(3)};
  }
};

struct StrikeCase {
  const char* name;
  int player_score;
  // 1 to 4, as rival(n) and rival_hammer(n) take it; the name tables need one less.
  int rival;
  int rival_score;
  bool wrecked;
};

class PlayerStrikesRival : public Wrecks, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(PlayerStrikesRival, WrecksOnlyWhenThePlayerLeadsThatRival) {
  const StrikeCase& c = GetParam();
  set_scores(c.player_score, c.rival, c.rival_score);
  // Read after the frame in set_scores, which has already sized the rival, so the later check
  // shows that being wrecked and brought back leaves the size alone.
  const float scale_before = rival(c.rival).local_scale().x;
  // Copied before the hit, because a wrecked rival is moved and its pieces must be looked for
  // where it stood.
  const glm::vec3 struck_at = rival(c.rival).position();
  // Called once per test: each call adds another listener, and a second would record every line
  // twice.
  watch_log();
  swing(player_hammer(), body_of(struck_at));
  frames(2);  // the head stays in the body: still one hit

  const char* name = names::objects::rival_truck[c.rival - 1];
  EXPECT_EQ(log_count(name), 1) << "its name, on every contact with the player's hammer";
  EXPECT_EQ(controller().score, c.player_score + (c.wrecked ? Enemyxplosion::kWreckPoints : 0));
  EXPECT_EQ(controller().rival_score(c.rival - 1), c.rival_score);
  EXPECT_EQ(pieces_near(struck_at), c.wrecked ? kPieces : 0);
  EXPECT_TRUE(rival(c.rival).active_self()) << "a wrecked rival is back at once";
  const glm::vec3 now = rival(c.rival).position();
  // The rivals stand away from their spawn points, so a respawn cannot be mistaken for staying
  // put.
  const glm::vec3 expected = c.wrecked ? scoremanager::kRivalSpawn[c.rival - 1] : struck_at;
  EXPECT_NEAR(glm::distance(now, expected), 0.0f, 1e-4f);
  EXPECT_EQ(rival(c.rival).local_scale().x, scale_before);
  EXPECT_EQ(tally().rival_wrecks(c.rival), c.wrecked ? 1 : 0);
  for (const char* popup : {"scoreimage1", "Destroyimage"}) {
    // Two frames have run since the hit: the pop-ups are still on.
    EXPECT_EQ(object(popup).active_self(), c.wrecked) << popup;
  }
  if (c.wrecked) {
    // Two of the 48 frames after the hit have already run, so 46 remain.
    frames(kFramesPerPopup - 2);
    EXPECT_FALSE(object("scoreimage1").active_self());
    EXPECT_FALSE(object("Destroyimage").active_self());
  }
}

const StrikeCase kPlayerStrikes[] = {
    {"AllAtZeroNobodyWrecks", 0, 1, 0, false},          {"EqualScoresNobodyWrecks", 40, 2, 40, false},
    {"RivalLeadsOnlyTheLogLine", 60, 3, 80, false},     {"Leads60Over40WrecksRival2", 60, 2, 40, true},
    {"Leads10Over0WrecksRival1", 10, 1, 0, true},       {"Leads1Over0WrecksRival3", 1, 3, 0, true},
    {"Leads200Over150WrecksRival4", 200, 4, 150, true},
};
INSTANTIATE_TEST_SUITE_P(Wrecks, PlayerStrikesRival, ::testing::ValuesIn(kPlayerStrikes),
                         [](const auto& info) { return std::string(info.param.name); });

class RivalStrikesPlayer : public Wrecks, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(RivalStrikesPlayer, WrecksOnlyWhenThatRivalLeadsAndComesBackAfterTheCountdown) {
  const StrikeCase& c = GetParam();
  set_scores(c.player_score, c.rival, c.rival_score);
  const std::vector<int> before = scores();
  const glm::vec3 struck_at = player().position();
  watch_log();
  swing(rival_hammer(c.rival), body_of(struck_at));

  EXPECT_EQ(log_count(Playerexplosion::kWreckedBy[c.rival - 1]), c.wrecked ? 1 : 0);
  EXPECT_EQ(player().active_self(), !c.wrecked);
  EXPECT_EQ(pieces_near(struck_at), c.wrecked ? kPieces : 0);
  EXPECT_EQ(scores(), before) << "nobody earns points";
  EXPECT_FALSE(object("scoreimage1").active_self());
  EXPECT_EQ(tally().player_wrecks(c.rival), c.wrecked ? 1 : 0);
  if (!c.wrecked) return;

  EXPECT_EQ(log_count("Tim"), 1);
  // Takes the hammer out of the way before the player returns, and uses up one frame of the
  // countdown.
  park(rival_hammer(c.rival));
  // With the frame in park this makes 269 frames since the hit, just short of 270; the next two
  // reach 271, so the return is pinned to that narrow window.
  frames(kFramesOfCountdown - 2);
  EXPECT_FALSE(player().active_self());
  frames(2);
  ASSERT_TRUE(player().active_self());
  EXPECT_NEAR(player().position().x, scoremanager::kPlayerSpawn.x, 1e-4f);
  EXPECT_NEAR(player().position().z, scoremanager::kPlayerSpawn.z, 1e-4f);
  EXPECT_EQ(scores(), before);
}

const StrikeCase kRivalStrikes[] = {
    {"AllAtZeroNobodyWrecks", 0, 1, 0, false}, {"EqualScoresNobodyWrecks", 60, 3, 60, false},
    {"PlayerLeadsNothing", 100, 2, 40, false}, {"Rival1With80Wrecks60", 60, 1, 80, true},
    {"Rival2Wrecks", 0, 2, 20, true},          {"Rival3Wrecks", 20, 3, 40, true},
    {"Rival4Wrecks", 150, 4, 200, true},
};
INSTANTIATE_TEST_SUITE_P(Wrecks, RivalStrikesPlayer, ::testing::ValuesIn(kRivalStrikes),
                         [](const auto& info) { return std::string(info.param.name); });

// The tables name the rivals: a hammer or a truck under another name never wrecks.
TEST_F(Wrecks, NamesOutsideTheTablesNeverWreck) {
  // Tag, trigger and kinematic body match a real rival hammer. Move it only with swing: park looks
  // the name up in parked_, which holds just the hammers from make_hammer, and would throw.
  SceneObject& stranger = engine().create("Hammer 5", &rival(1));
  stranger.set_tag(names::tags::Hammer1);
  stranger.set_position({0.0f, 90.0f, 0.0f});
  stranger.add<RigidBody>().set_kinematic(true);
  auto& trigger = stranger.add<BoxCollider>();
  trigger.size = kHammerSize;
  trigger.is_trigger = true;
  SceneObject& odd_truck = engine().create("Rival Five");
  odd_truck.set_tag(names::tags::Enemy);
  // Well behind the row of trucks at z = -40, so nothing touches it before the swing.
  odd_truck.set_position({0.0f, 0.0f, -80.0f});
  odd_truck.add<RigidBody>().set_kinematic(true);
  odd_truck.add<BoxCollider>().size = kTruckSize;
  odd_truck.add<Enemyxplosion>();
  frames(1);
  set_scores(100, 1, 500);
  controller().rival_score(1) = 0;  // the player leads rival 2 …
  watch_log();

  swing(stranger, body_of(player().position()));  // … and rival 1 leads the player
  EXPECT_TRUE(player().active_self());
  // Aims at the position itself, since this collider keeps its default centre instead of being
  // raised by half its height as in make_solid.
  swing(player_hammer(), odd_truck.position());
  EXPECT_TRUE(odd_truck.active_self());
  // The logged name proves that the hammer did make contact, so the missing wreck is not just a
  // miss.
  EXPECT_EQ(log_count("Rival Five"), 1);
  EXPECT_EQ(controller().score, 100);
}

// Other tags leave both kinds of truck alone, however the scores stand.
TEST_F(Wrecks, OnlyTheOtherSidesHammerWrecks) {
  // The player leads rival 2 by 100 to 0, so the scores alone would allow that wreck.
  set_scores(100, 1, 500);
  controller().rival_score(1) = 0;
  watch_log();
  swing(rival_hammer(1), body_of(rival(2).position()));  // a rival's hammer into a rival the player leads
  EXPECT_TRUE(rival(2).active_self());
  EXPECT_EQ(log_count(names::objects::rival_truck[1]), 0);
  // Clears rival 2's body, leaving the crate as the only thing to touch it.
  park(rival_hammer(1));
  SceneObject& crate = engine().create("Crate");  // an untagged moving body
  crate.set_position(body_of(rival(2).position()));
  crate.add<RigidBody>().set_kinematic(true);
  crate.add<BoxCollider>();
  frames(1);
  EXPECT_TRUE(rival(2).active_self());
  EXPECT_EQ(controller().score, 100);
}

}  // namespace
}  // namespace wy::test
