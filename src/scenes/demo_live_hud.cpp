/*
 * Carries match state onto the screen's widgets, reading the controller, the clock and the results
 * table. The score list compares the current scores, names and colours with a snapshot of its last
 * write; on a difference it refreshes the snapshot, ranks the trucks through standing() and
 * rewrites its rows, with threat() choosing each rival's mark. The time bar is recomputed at every
 * update, while the results marks are placed once, at start.
 */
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

// Returns truck numbers, not scores: {5, 9, 5, 0, 9} gives {1, 4, 0, 2, 3}.
std::array<int, 5> standing(const std::array<int, 5>& scores) {
  std::array<int, 5> order{};
  std::iota(order.begin(), order.end(), 0);
  // Ties keep the table's order; std::stable_sort would take a buffer from the heap every frame.
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return scores[a] != scores[b] ? scores[a] > scores[b] : a < b; });
  return order;
}

// The view points into the label's own string, so it must not outlive a change of that text;
// update() copies it into the snapshot.
std::string_view ScoreList::name_of(int truck) const {
  if (truck > 0) return rival_names[static_cast<std::size_t>(truck - 1)]->text;
  const std::string& player = player_name->text;
  return player.empty() ? std::string_view("YOU") : std::string_view(player);
}

bool ScoreList::shows(const std::array<int, 5>& scores) const {
  if (!written_ || shown_.scores != scores || shown_.colours != colours || shown_.wreck_mark != wreck_mark ||
      shown_.danger_mark != danger_mark)
    return false;
  for (int truck = 0; truck < 5; ++truck)
    if (std::string_view(shown_.names[static_cast<std::size_t>(truck)]) != name_of(truck)) return false;
  return true;
}

void ScoreList::update() {
  const scoremanager* match = scoremanager::_instance.get();
  if (match == nullptr) return;
  const std::array<int, 5> scores = {match->score, match->enemy1score, match->enemy2score, match->enemy3score,
                                     match->enemy4score};
  // Most frames no score and no name changed: the rows stay as they are.
  if (shows(scores)) return;
  Shown& shown = shown_;  // its names keep their room
  written_ = true;
  shown.scores = scores;
  shown.colours = colours;
  shown.wreck_mark = wreck_mark;
  shown.danger_mark = danger_mark;
  for (int truck = 0; truck < 5; ++truck) shown.names[static_cast<std::size_t>(truck)] = name_of(truck);

  const std::array<int, 5> order = standing(scores);
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const int truck = order[at];
    Row& row = rows[at];
    row.name->text = shown.names[static_cast<std::size_t>(truck)];
    row.score->text = std::to_string(scores[truck]);
    row.chip->colour = colours[truck];
    row.name->colour = colours[truck];
    const Threat t = truck == 0 ? Threat::None : threat(scores[0], scores[truck]);
    // On equal scores the mark is hidden, so the warning sprite and colour it still receives below
    // don't show.
    row.mark->set_enabled(t != Threat::None);
    row.mark->sprite = t == Threat::PlayerWrecks ? sprites::target() : sprites::warning();
    row.mark->colour = t == Threat::PlayerWrecks ? wreck_mark : danger_mark;
  }
}

void ClockBar::update() {
  const float left = std::max(clock->time, 0.0f);
  // With a length of 470, 235 seconds left fill half the bar. More time than the length stays at
  // full, and a zero length gives an empty bar instead of a division by zero.
  bar->fill = length > 0.0f ? std::min(left / length, 1.0f) : 0.0f;
  bar->colour = left < kHurrySeconds ? hurry : colour;
}

void ResultsMarks::start() {
  const int row = table->player_row();
  // Rows count from 0 downwards: a first row at 100 with height 40 puts row 2 at 20.
  const float y = first_row_y - static_cast<float>(row) * row_height;
  highlight->position.y = y;
  you->position.y = y;
}

}  // namespace wy::scenes
