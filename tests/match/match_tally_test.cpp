// The match tally counts what the match's real contacts did: buildings broken by kind and by
// whom, wrecks each way and the growth stages the player's truck reached.
#include "match/match_tally.hpp"

#include "destruction/buildings.hpp"
#include "destruction/combat_arena.hpp"
#include "platform/mesh/mesh_renderer.hpp"

namespace wy::test {
namespace {

class TallyArena : public CombatArena {
 protected:
  template <class T>
  SceneObject& building(const std::string& name, float x) {
    SceneObject& b = make_hurdle(name, x, 20.0f);
    auto& renderer = b.add<MeshRenderer>();
    renderer.mesh = cube_mesh();
    renderer.material = std::make_shared<Material>(Material{name});
    auto& kind = b.add<T>();
    if constexpr (std::is_base_of_v<WarnedBuilding, T>) {
      for (Ref<SceneObject>* image :
           {&kind.warningimage1, &kind.warningimage2, &kind.warningimage3, &kind.warningimage4})
        *image = engine().create("warning");
    }
    return b;
  }
  void strike(SceneObject& hammer, const SceneObject& target) {
    swing(hammer, target.position());
    park(hammer);
  }
};

TEST_F(TallyArena, CountsBreaksByKindAndByWhomWrecksEachWayAndGrowthStages) {
  SceneObject& house = building<Explosion>("House", 0.0f);
  SceneObject& shop = building<Explosion1>("Shop", 10.0f);
  SceneObject& tower = building<Explosion2>("Tower", 20.0f);
  SceneObject& other_shop = building<Explosion1>("Other shop", 30.0f);
  SceneObject& tower2 = building<Explosion2>("Second tower", 40.0f);
  frames(1);

  strike(player_hammer(), house);  // no points outside "Demo", but broken all the same
  strike(player_hammer(), shop);   // 20
  strike(player_hammer(), tower);  // the gate is shut below 300: nothing
  strike(rival_hammer(2), other_shop);
  strike(rival_hammer(3), tower2);
  EXPECT_EQ(tally().broken(BuildingKind::Small, MatchTally::kPlayer), 1);
  EXPECT_EQ(tally().broken(BuildingKind::Medium, MatchTally::kPlayer), 1);
  EXPECT_EQ(tally().broken(BuildingKind::Large, MatchTally::kPlayer), 0);
  EXPECT_EQ(tally().broken(BuildingKind::Medium, 2), 1);
  EXPECT_EQ(tally().broken(BuildingKind::Large, 3), 1);

  EXPECT_FALSE(tally().stage_reached(1));
  controller().score = Explosion2::kGateScore;
  frames(1);  // two growth stages in one frame
  for (int hit = 1; hit <= Explosion2::kBreakingHit; ++hit) strike(player_hammer(), tower);
  EXPECT_EQ(controller().score, Explosion2::kGateScore + 30);
  EXPECT_EQ(tally().broken(BuildingKind::Large, MatchTally::kPlayer), 1) << "four hits, one building";

  strike(player_hammer(), rival(2));  // leads rival 2 (no points): 380 points
  for (int stage = 1; stage <= 4; ++stage) EXPECT_EQ(tally().stage_reached(stage), stage <= 2) << stage;
  controller().rival_score(0) = 1000;
  strike(rival_hammer(1), player());
  EXPECT_EQ(tally().rival_wrecks(2), 1);
  EXPECT_EQ(tally().player_wrecks(1), 1);
  int total = 0;
  for (int by = 0; by < MatchTally::kBreakers; ++by)
    for (BuildingKind kind : {BuildingKind::Small, BuildingKind::Medium, BuildingKind::Large, BuildingKind::Other})
      total += tally().broken(kind, by);
  EXPECT_EQ(total, 5);
}

}  // namespace
}  // namespace wy::test
