/*
 * Builds the end-of-match table from the stored settings and sends the player's score to the
 * leaderboard. rank() has to run before fill_rows(), which copies the ranked names and scores into
 * the labels row by row. report_score() reads the stored score itself, so it does not depend on
 * the ranking.
 */
#include "match/results_table.hpp"

#include <algorithm>
#include <numeric>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/games_service.hpp"

namespace wy {

void Finalscore::start() {
  if (advertising().interstitial_ready()) advertising().show_interstitial();
  rank();
  fill_rows();
  report_score();
}

void Finalscore::rank() {
  const StoredSettings& settings = engine().settings();
  std::array<std::string, 5> unranked_names = {
      settings.get_string(names::keys::Playername), settings.get_string(names::keys::name1),
      settings.get_string(names::keys::name2), settings.get_string(names::keys::name3),
      settings.get_string(names::keys::name4)};
  std::array<int, 5> unranked_scores = {
      settings.get_int(names::keys::Myscore), settings.get_int(names::keys::enemy1score),
      settings.get_int(names::keys::enemy2score), settings.get_int(names::keys::enemy3score),
      settings.get_int(names::keys::enemy4score)};

  // Highest first; ties keep the entry order, so the player stands above a rival it ties with.
  std::array<int, 5> order{};
  // order holds entry numbers, 0 for the player and 1 to 4 for the rivals, so one sort keeps each
  // name with its score. Scores of 20, 50, 20, 0, 10 give the order 1, 0, 2, 4, 3, which puts the
  // player in row 1, counted from 0.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return unranked_scores[a] > unranked_scores[b]; });
  for (std::size_t row = 0; row < order.size(); ++row) {
    names[row] = unranked_names[order[row]];
    score[row] = unranked_scores[order[row]];
    if (order[row] == 0) player_row_ = static_cast<int>(row);
  }
}

void Finalscore::fill_rows() {
  const std::array<Ref<Text>*, 5> name_labels = {&playernametext, &eneme1nametext, &eneme2nametext, &eneme3nametext,
                                                 &eneme4nametext};
  const std::array<Ref<Text>*, 5> score_labels = {&myscore, &enemyscore1, &enemyscore2, &enemyscore3, &enemyscore4};
  for (std::size_t row = 0; row < names.size(); ++row) {
    (*score_labels[row])->text = std::to_string(score[row]);
    (*name_labels[row])->text = names[row];
  }
}

void Finalscore::report_score() {
  const std::int64_t reported = engine().settings().get_int(names::keys::Myscore);
  // The callback captures nothing and looks the engine up when it runs, so it does not need this
  // component to exist by then.
  games_service().report_score(reported, leads::leaderboard_top_score, [](bool succeeded) {
    Engine::current().log_line(succeeded ? "Reported score successfully" : "Failed to report score");
  });
}

}  // namespace wy
