#pragma once

#include <array>
#include <string>

#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// The game's leaderboard identifiers.
struct leads {
  static constexpr const char* leaderboard_top_score = "wreckyard.top_score";
};

// The results table at the end of a match: on its first frame it ranks the player and the four
// rivals by their stored scores, highest first, fills five rows of name and score labels (by
// rank, whoever holds the place) and reports the player's score to the leaderboard. It must sit
// on an object the scene activates only once the match is over, since it reads the final scores.
class Finalscore : public Component {
 public:
  Ref<Text> playernametext;
  Ref<Text> eneme1nametext;
  Ref<Text> eneme2nametext;
  Ref<Text> eneme3nametext;
  Ref<Text> eneme4nametext;
  Ref<Text> myscore;
  Ref<Text> enemyscore1;
  Ref<Text> enemyscore2;
  Ref<Text> enemyscore3;
  Ref<Text> enemyscore4;

  void start() override;

  // The ranked entries, once the first frame has run: row 1 first.
  const std::array<std::string, 5>& ranked_names() const { return names; }
  const std::array<int, 5>& ranked_scores() const { return score; }
  // Which row holds the player (0 … 4), for the highlight; -1 before the first frame.
  int player_row() const { return player_row_; }

 private:
  std::array<std::string, 5> names;
  std::array<int, 5> score{};
  int player_row_ = -1;

  void rank();
  void fill_rows();
  void report_score();
};

}  // namespace wy
