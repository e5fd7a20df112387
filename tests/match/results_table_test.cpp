/*
 * Checks the end-of-match table by storing names and scores, loading a scene with a hidden panel,
 * showing that panel and reading its ten labels back. Settings must be stored before the load,
 * since the table gets its data from them, and the panel must be shown before the frame that fills
 * the rows. The tests read the engine's event list and log for the leaderboard report and the
 * advertisement.
 */
#include "match/results_table.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/games_service.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

// The results table on an object that shows only when the match is over, as the arena has it.
class ResultsTable : public ::testing::Test {
 protected:
  ResultsTable() : engine_({{"Arena", [this](Engine& e) { build(e); }}}) {}

  // Runs on a load of "Arena" and points table at the new component, so a test that loads twice
  // reads the later table.
  void build(Engine& e) {
    SceneObject& panel = e.create("Gameoverpanel");
    // Hidden before the component is added, so the table has its first frame when a test shows the
    // panel and not at the load.
    panel.set_active(false);
    table = &panel.add<Finalscore>();
    for (Ref<Text>* field : {&table->playernametext, &table->eneme1nametext, &table->eneme2nametext,
                             &table->eneme3nametext, &table->eneme4nametext, &table->myscore, &table->enemyscore1,
                             &table->enemyscore2, &table->enemyscore3, &table->enemyscore4})
      *field = e.create("row", &panel).add<Text>();
  }

  void store(const char* player, int player_score, const std::array<int, 4>& rivals) {
    StoredSettings& settings = engine_.settings();
    settings.set_string(names::keys::Playername, player);
    settings.set_int(names::keys::Myscore, player_score);
    const char* rival_names[4] = {"Vasko", "Ilmar", "Dorrit", "Jarnek"};
    for (int n = 0; n < 4; ++n) {
      settings.set_string(names::keys::rival_name[n], rival_names[n]);
      settings.set_int(names::keys::rival_score[n], rivals[n]);
    }
  }

  void show_results() {
    engine_.load_scene_now("Arena");
    engine_.run_frame();
    engine_.find("Gameoverpanel")->set_active(true);
    engine_.run_frame();
  }

  std::vector<std::string> rows() {
    return {table->playernametext->text + " " + table->myscore->text,
            table->eneme1nametext->text + " " + table->enemyscore1->text,
            table->eneme2nametext->text + " " + table->enemyscore2->text,
            table->eneme3nametext->text + " " + table->enemyscore3->text,
            table->eneme4nametext->text + " " + table->enemyscore4->text};
  }

  Engine engine_;
  Finalscore* table = nullptr;
};

TEST_F(ResultsTable, RanksByScoreWhoeverHoldsEachPlace) {
  // Sorted, the scores are 120, 80, 60, 40, 0. Ada's 60 comes third, which is row 2 because rows
  // count from zero.
  store("Ada", 60, {40, 120, 0, 80});
  show_results();
  EXPECT_THAT(rows(), ElementsAre("Ilmar 120", "Jarnek 80", "Ada 60", "Vasko 40", "Dorrit 0"));
  EXPECT_EQ(table->player_row(), 2);
}

TEST_F(ResultsTable, AllZeroAndNothingStoredShowZerosAndReportZero) {
  show_results();
  EXPECT_THAT(rows(), ElementsAre(" 0", " 0", " 0", " 0", " 0"));
  EXPECT_EQ(table->player_row(), 0);  // a tie keeps the player on top
  EXPECT_EQ(engine_.events().tail(1), std::vector<std::string>{"leaderboard report 0"});
}

TEST_F(ResultsTable, ReportsOnceAndLogsTheOutcomeOnALaterFrame) {
  for (const bool succeeds : {true, false}) {
    store("Ada", 260, {40, 120, 0, 80});
    // Set before the frame that sends the report, because it decides how that next report ends.
    scripted_games_service().set_next_report_succeeds(succeeds);
    engine_.load_scene_now("Arena");
    engine_.run_frame();
    engine_.find("Gameoverpanel")->set_active(true);
    engine_.run_frame();  // the table's first frame: the report goes out
    const char* outcome = succeeds ? "Reported score successfully" : "Failed to report score";
    EXPECT_FALSE(engine_.log().contains(outcome));
    engine_.run_frame();
    EXPECT_TRUE(engine_.log().contains(outcome));
    // Hiding and showing the panel again must not send a second report, so the count below stays
    // at 1.
    engine_.find("Gameoverpanel")->set_active(false);
    engine_.find("Gameoverpanel")->set_active(true);
    engine_.run_frame();
    const auto& events = engine_.events().recent();
    EXPECT_EQ(std::count(events.begin(), events.end(), "leaderboard report 260"), 1);
    engine_.log().clear();
    // Both passes report 260, so an event kept from the first pass would make the second count 2.
    engine_.events().clear();
  }
}

TEST_F(ResultsTable, ShowsAReadyInterstitialFirst) {
  show_results();
  EXPECT_FALSE(engine_.events().contains("ad interstitial shown"));
  scripted_advertising().set_interstitial_available(true);
  show_results();
  EXPECT_EQ(engine_.events().tail(2), (std::vector<std::string>{"ad interstitial shown", "leaderboard report 0"}));
}

}  // namespace
}  // namespace wy::test
