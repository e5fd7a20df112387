#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "match/countdown.hpp"
#include "match/results_table.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

// The parts of the arena's match screen that follow the match as it is played.
namespace wy::scenes {

// Whether the player can wreck a rival (it has strictly more points), the rival can wreck the
// player, or neither (equal scores).
enum class Threat { None, PlayerWrecks, RivalWrecks };
Threat threat(int player_score, int rival_score);

// The five trucks (0 the player, 1 … 4 the rivals) by score, highest first; among equal scores
// the player first, then the rivals in order, as the results table ranks them.
std::array<int, 5> standing(const std::array<int, 5>& scores);

// Every truck's name and score, highest first, re-ranked from the match controller whenever a
// score or a name changed: a chip in the truck's colour, the name (the player's stored name,
// "YOU" without one; the rivals' drawn names), the score, and on a rival's row a mark of who
// can wreck whom.
class ScoreList : public Component {
 public:
  struct Row {
    Ref<Image> chip;
    Ref<Text> name;
    Ref<Text> score;
    Ref<Image> mark;
  };
  std::array<Row, 5> rows;
  Ref<Text> player_name;                 // a label the in-match screens write the player's name into
  std::array<Ref<Text>, 4> rival_names;  // the labels the rival name draw writes
  std::array<glm::vec4, 5> colours{};    // the player's, then the rivals'
  glm::vec4 wreck_mark{1.0f};
  glm::vec4 danger_mark{1.0f};

  void update() override;

 private:
  // What the rows were last written from.
  struct Shown {
    std::array<int, 5> scores{};
    std::array<std::string, 5> names;
    std::array<glm::vec4, 5> colours{};
    glm::vec4 wreck_mark{0.0f};
    glm::vec4 danger_mark{0.0f};
  };
  std::string_view name_of(int truck) const;
  bool shows(const std::array<int, 5>& scores) const;
  Shown shown_;
  bool written_ = false;  // shown_ holds what the rows show
};

// The time bar under the clock: the match time left, turning red in the last seconds.
class ClockBar : public Component {
 public:
  Ref<TimeRequiredScript> clock;
  Ref<Bar> bar;
  float length = 470.0f;
  glm::vec4 colour{1.0f};
  glm::vec4 hurry{1.0f};
  static constexpr float kHurrySeconds = 30.0f;

  void update() override;
};

// The results table's marks, placed once the table has ranked (on the same object, after it):
// the highlight and "YOU" on the player's row.
class ResultsMarks : public Component {
 public:
  Ref<Finalscore> table;
  Ref<Image> highlight;
  Ref<Text> you;
  float first_row_y = 0.0f;
  float row_height = 0.0f;

  void start() override;
};

}  // namespace wy::scenes
