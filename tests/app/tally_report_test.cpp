// The match tally as the end of a headless run prints it and as the dump shows it.
#include "app/tally_report.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "match/match_tally.hpp"
#include "platform/core/engine.hpp"

namespace wy::app {
namespace {

// The scene "Arena" has an empty builder, so the objects in it are those a test creates itself.
class TallyReport : public ::testing::Test {
 protected:
  // The engine is declared further down but, being a member, is already constructed when this body
  // runs.
  TallyReport() { engine.load_scene_now("Arena"); }
  std::string text() {
    std::ostringstream out;
    write_tally(engine, out);
    return out.str();
  }

  Engine engine{SceneList{{"Arena", [](Engine&) {}}}};
};

// Nothing has asked for the MatchTally here, so both writers have to cope with an untouched count.
// The text still prints a row for the player and for each of the four rivals; an empty stage list
// reads "none" in the text and is an empty array in the dump.
TEST_F(TallyReport, NothingCountedYetReadsAsZeros) {
  EXPECT_EQ(text(),
            "buildings broken           small  medium   large   other\n"
            "  by the player                0       0       0       0\n"
            "  by rival 1                   0       0       0       0\n"
            "  by rival 2                   0       0       0       0\n"
            "  by rival 3                   0       0       0       0\n"
            "  by rival 4                   0       0       0       0\n"
            "rivals wrecked by the player: 0 (rival 1: 0, rival 2: 0, rival 3: 0, rival 4: 0)\n"
            "player wrecked by rivals: 0 (rival 1: 0, rival 2: 0, rival 3: 0, rival 4: 0)\n"
            "growth stages reached: none\n");
  EXPECT_EQ(tally_json(engine)["growth_stages_reached"], nlohmann::json::array());
  EXPECT_EQ(tally_json(engine)["buildings_broken"]["rival4"]["other"], 0);
}

TEST_F(TallyReport, TextAndDumpShowTheSameCounts) {
  MatchTally& tally = MatchTally::of(engine);
  // Creates a new object on each call, because the tally counts a given object once: reusing one
  // would lose the later breaks.
  auto broken = [&](BuildingKind kind, int by) { tally.building_broken(engine.create("b"), kind, by); };
  broken(BuildingKind::Small, MatchTally::kPlayer);
  broken(BuildingKind::Small, MatchTally::kPlayer);
  broken(BuildingKind::Large, MatchTally::kPlayer);
  broken(BuildingKind::Medium, 2);
  broken(BuildingKind::Other, 4);
  // Rival 1 reports this object first and keeps it, so the medium column shows 1 for rival 1 and 0
  // for the player.
  SceneObject& twice = engine.create("taken by both");
  tally.building_broken(twice, BuildingKind::Medium, 1);
  tally.building_broken(twice, BuildingKind::Medium, MatchTally::kPlayer);
  // The argument is the rival that was wrecked: rival 3 twice and rival 1 once make the total of
  // 3.
  tally.rival_wrecked(3);
  tally.rival_wrecked(3);
  tally.rival_wrecked(1);
  // Here the argument is the rival that did the wrecking.
  tally.player_wrecked(4);
  tally.growth_stage_reached(1);
  tally.growth_stage_reached(2);
  // Stage 2 is reported a second time and must still be listed once, as "1 2".
  tally.growth_stage_reached(2);

  EXPECT_EQ(text(),
            "buildings broken           small  medium   large   other\n"
            "  by the player                2       0       1       0\n"
            "  by rival 1                   0       1       0       0\n"
            "  by rival 2                   0       1       0       0\n"
            "  by rival 3                   0       0       0       0\n"
            "  by rival 4                   0       0       0       1\n"
            "rivals wrecked by the player: 3 (rival 1: 1, rival 2: 0, rival 3: 2, rival 4: 0)\n"
            "player wrecked by rivals: 1 (rival 1: 0, rival 2: 0, rival 3: 0, rival 4: 1)\n"
            "growth stages reached: 1 2\n");
  const nlohmann::json json = tally_json(engine);
  EXPECT_EQ(json["buildings_broken"]["player"],
            (nlohmann::json{{"small", 2}, {"medium", 0}, {"large", 1}, {"other", 0}}));
  EXPECT_EQ(json["buildings_broken"]["rival2"]["medium"], 1);
  EXPECT_EQ(json["buildings_broken"]["rival1"]["medium"], 1) << "counted once, for the first";
  EXPECT_EQ(json["buildings_broken"]["rival4"]["other"], 1);
  // The array starts at rival 1, so rival n is at index n - 1: {1, 0, 2, 0} is one wreck of rival
  // 1 and two of rival 3.
  EXPECT_EQ(json["rivals_wrecked_by_player"], (nlohmann::json{1, 0, 2, 0}));
  EXPECT_EQ(json["player_wrecked_by_rivals"], (nlohmann::json{0, 0, 0, 1}));
  EXPECT_EQ(json["growth_stages_reached"], (nlohmann::json{1, 2}));
}

// Loading the same scene name again in the same engine is enough to drop the earlier count of
// rival 2.
TEST_F(TallyReport, ANewSceneStartsANewCount) {
  MatchTally::of(engine).rival_wrecked(2);
  engine.load_scene_now("Arena");
  EXPECT_EQ(tally_json(engine)["rivals_wrecked_by_player"], (nlohmann::json{0, 0, 0, 0}));
}

}  // namespace
}  // namespace wy::app
