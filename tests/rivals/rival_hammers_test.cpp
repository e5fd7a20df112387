// A rival's hammer removes what it touches tagged "hurdles" and credits its rival, through real
// trigger contacts in a small arena.
#include "rivals/rival_hammers.hpp"

#include "destruction/buildings.hpp"
#include "destruction/combat_arena.hpp"
#include "platform/mesh/mesh_renderer.hpp"

namespace wy::test {
namespace {

constexpr glm::vec3 kSpot{0.0f, 2.0f, 20.0f};  // a building's middle, clear of every truck

enum class Kind { Small, Medium, Large, Obstacle };

struct RemovalCase {
  const char* name;
  int rival;
  Kind kind;
};

class RivalRemoves : public CombatArena, public ::testing::WithParamInterface<RemovalCase> {
 protected:
  void build_more(Engine& /*engine*/) override {
    SceneObject& building = make_hurdle("Building", kSpot.x, kSpot.z);
    switch (GetParam().kind) {
      case Kind::Small:
        building.add<Explosion>();
        break;
      case Kind::Medium:
        building.add<Explosion1>();
        break;
      case Kind::Large:
        building.add<Explosion2>();
        break;
      case Kind::Obstacle:
        break;
    }
  }
};

TEST_P(RivalRemoves, BuildingForTwentyPointsToThatRivalOnly) {
  const int n = GetParam().rival;
  Explosion2::count1 = 3;  // the player's large-building hits stand at 3
  swing(rival_hammer(n), kSpot);

  EXPECT_FALSE(exists("Building")) << "removed at the end of the frame, and no effect object of its name";
  for (int other = 1; other <= 4; ++other) {
    EXPECT_EQ(controller().rival_score(other - 1), other == n ? RivalHammer::kPoints : 0) << "rival " << other;
    if (other == n)
      EXPECT_EQ(stored(names::keys::rival_score[other - 1]), RivalHammer::kPoints);
    else
      EXPECT_EQ(engine().settings().find(names::keys::rival_score[other - 1]), nullptr) << "rival " << other;
  }
  EXPECT_EQ(controller().score, 0);
  EXPECT_EQ(engine().settings().find(names::keys::Myscore), nullptr);
  EXPECT_FALSE(engine().events().contains("vibrate"));
  EXPECT_FALSE(exists("Cube")) << "no piece break-up";
  EXPECT_EQ(Explosion2::count1, 3);

  const BuildingKind kinds[] = {BuildingKind::Small, BuildingKind::Medium, BuildingKind::Large, BuildingKind::Other};
  const BuildingKind kind = kinds[static_cast<int>(GetParam().kind)];
  for (BuildingKind k : kinds)
    for (int by = 0; by < MatchTally::kBreakers; ++by)
      EXPECT_EQ(tally().broken(k, by), k == kind && by == n ? 1 : 0) << static_cast<int>(k) << " by " << by;

  park(rival_hammer(n));
  swing(rival_hammer(n), kSpot);
  EXPECT_EQ(controller().rival_score(n - 1), RivalHammer::kPoints) << "gone means gone";
}

const RemovalCase kRemovalCases[] = {
    {"Rival1SmallHouse", 1, Kind::Small},
    {"Rival2MediumShop", 2, Kind::Medium},
    {"Rival3LargeTowerWhateverTheGate", 3, Kind::Large},
    {"Rival4AnyHurdle", 4, Kind::Obstacle},
};
INSTANTIATE_TEST_SUITE_P(RivalHammers, RivalRemoves, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RivalHammerArena : public CombatArena {};

TEST_F(RivalHammerArena, IgnoresEverythingNotTaggedHurdles) {
  SceneObject& crate = engine().create("Crate");
  crate.set_position(kSpot);
  crate.add<BoxCollider>().size = glm::vec3(2.0f);
  const struct {
    const char* name;
    glm::vec3 at;
  } targets[] = {
      {"Crate", kSpot},
      {"Truck1", body_of(kPlayerStart)},
      {names::objects::rival_truck[3], body_of(rival_start(4))},
  };
  for (const auto& target : targets) {
    swing(rival_hammer(1), target.at);
    park(rival_hammer(1));
    EXPECT_TRUE(object(target.name).active_in_hierarchy()) << target.name;
  }
  EXPECT_EQ(controller().rival_score(0), 0);
  for (BuildingKind kind : {BuildingKind::Small, BuildingKind::Medium, BuildingKind::Large, BuildingKind::Other})
    EXPECT_EQ(tally().broken(kind, 1), 0);
}

// Two tagged parts of one building enter in the same step: each part goes and counts; the
// untagged building they belong to stays.
TEST_F(RivalHammerArena, EveryTaggedPartCountsAndOnlyPartsGo) {
  SceneObject& building = engine().create("Building");
  building.set_position(kSpot);
  for (float x : {-0.5f, 0.5f}) {
    SceneObject& part = make_hurdle(x < 0.0f ? "West wing" : "East wing", 0.0f, 0.0f, {1.0f, 2.0f, 1.0f});
    part.set_parent(&building);
    part.set_local_position({x, 0.0f, 0.0f});
  }
  swing(rival_hammer(2), kSpot);
  EXPECT_FALSE(exists("West wing"));
  EXPECT_FALSE(exists("East wing"));
  EXPECT_TRUE(exists("Building"));
  EXPECT_EQ(controller().rival_score(1), 2 * RivalHammer::kPoints);
  EXPECT_EQ(tally().broken(BuildingKind::Other, 2), 2);
}

// One building with two colliders is one building: it goes once and pays once.
TEST_F(RivalHammerArena, ABuildingOfTwoCollidersPaysOnce) {
  SceneObject& building = make_hurdle("Building", kSpot.x, kSpot.z, {2.0f, 4.0f, 2.0f});
  building.add<Explosion1>();
  auto& roof = building.add<BoxCollider>();
  roof.size = {3.0f, 1.0f, 3.0f};
  roof.center = {0.0f, 2.0f, 0.0f};
  swing(rival_hammer(3), kSpot);
  EXPECT_FALSE(exists("Building"));
  EXPECT_EQ(controller().rival_score(2), RivalHammer::kPoints);
  EXPECT_EQ(tally().broken(BuildingKind::Medium, 3), 1);
}

// The rivals' hammers carry a solid head beside the trigger, switched with it: the building's
// own reaction to that head in the same step still runs, so the rival's hit shows the break.
TEST_F(RivalHammerArena, ASolidHeadBesideTheTriggerShowsTheBuildingsBreakToo) {
  SceneObject& building = make_hurdle("Shop", kSpot.x, kSpot.z);
  auto& renderer = building.add<MeshRenderer>();
  renderer.mesh = cube_mesh();
  renderer.material = std::make_shared<Material>(Material{"shop"});
  building.add<Explosion1>();
  rival_hammer(4).add<BoxCollider>().size = kHammerSize;
  watch_log();
  swing(rival_hammer(4), kSpot);

  EXPECT_EQ(controller().rival_score(3), RivalHammer::kPoints);
  EXPECT_EQ(log_count("Explode"), 1) << "the building's breaking step ran";
  const std::vector<SceneObject*> named = engine().find_all("Shop");
  ASSERT_EQ(named.size(), 1u) << "the building is gone; its mesh explosion is left";
  EXPECT_EQ(named[0]->get<Explosion1>(), nullptr);
  EXPECT_EQ(tally().broken(BuildingKind::Medium, 4), 1);
}

// Deactivates its rival in the every-frame step after that rival scored, as a wreck in the
// same frame would.
class WreckOnScore : public Component {
 public:
  explicit WreckOnScore(int rival) : rival_(rival) {}
  void update() override {
    if (scoremanager::_instance->rival_score(rival_ - 1) > 0) object().set_active(false);
  }

 private:
  int rival_;
};

TEST_F(RivalHammerArena, ARivalWreckedInTheFrameOfItsHitStillRemovesTheBuilding) {
  make_hurdle("Building", kSpot.x, kSpot.z);
  rival(2).add<WreckOnScore>(2);
  swing(rival_hammer(2), kSpot);
  EXPECT_FALSE(rival(2).active_self());
  EXPECT_FALSE(exists("Building"));
}

}  // namespace
}  // namespace wy::test
