#include "scenes/demo_live_hud.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "match/match_controller.hpp"
#include "platform/ui/sprite.hpp"

namespace wy::scenes {

Threat threat(int player_score, int rival_score) {
  if (player_score > rival_score) return Threat::PlayerWrecks;
  if (rival_score > player_score) return Threat::RivalWrecks;
  return Threat::None;
}

std::array<int, 5> standing(const std::array<int, 5>& scores) {
  std::array<int, 5> order{};
  std::iota(order.begin(), order.end(), 0);
  // Ties keep the table's order; std::stable_sort would take a buffer from the heap every frame.
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return scores[a] != scores[b] ? scores[a] > scores[b] : a < b; });
  return order;
}

void ScoreList::update() {
  const scoremanager* match = scoremanager::_instance.get();
  if (match == nullptr) return;
  const std::array<int, 5> scores = {match->score, match->enemy1score, match->enemy2score, match->enemy3score,
                                     match->enemy4score};
  const std::array<int, 5> order = standing(scores);
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const int truck = order[at];
    Row& row = rows[at];
    if (truck == 0) {
      row.name->text = player_name->text.empty() ? "YOU" : player_name->text;
    } else {
      row.name->text = rival_names[truck - 1]->text;
    }
    row.score->text = std::to_string(scores[truck]);
    row.chip->colour = colours[truck];
    row.name->colour = colours[truck];
    const Threat t = truck == 0 ? Threat::None : threat(scores[0], scores[truck]);
    row.mark->set_enabled(t != Threat::None);
    row.mark->sprite = t == Threat::PlayerWrecks ? sprites::target() : sprites::warning();
    row.mark->colour = t == Threat::PlayerWrecks ? wreck_mark : danger_mark;
  }
}

void ClockBar::update() {
  const float left = std::max(clock->time, 0.0f);
  bar->fill = length > 0.0f ? std::min(left / length, 1.0f) : 0.0f;
  bar->colour = left < kHurrySeconds ? hurry : colour;
}

void ResultsMarks::start() {
  const int row = table->player_row();
  const float y = first_row_y - static_cast<float>(row) * row_height;
  highlight->position.y = y;
  you->position.y = y;
}

}  // namespace wy::scenes
