/*
 * Lays out the leaderboard as a card: a title, column headings, one row per entry in the order the
 * board gives them, and a footer. The text in the table goes through column(), which pins a label
 * by its left or right edge so that entries of different lengths line up. An empty board gets a
 * message in place of rows.
 */
#include "platform/services/leaderboard_screen.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/local_leaderboard.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

constexpr glm::vec2 kCardSize{660.0f, 600.0f};
constexpr glm::vec4 kCardColour{0.11f, 0.18f, 0.40f, 1.0f};
constexpr glm::vec4 kTitleColour{1.0f, 0.82f, 0.20f, 1.0f};
constexpr glm::vec4 kRowColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDimColour{0.72f, 0.78f, 0.95f, 1.0f};
constexpr glm::vec4 kHighlightColour{0.24f, 0.38f, 0.80f, 1.0f};
constexpr float kHeaderY = 185.0f;
constexpr float kFirstRowY = 140.0f;
constexpr float kRowStep = 38.0f;
constexpr int kRowFont = 26;
// Horizontal positions are measured from the card's centre. The ones named Right are right edges,
// used with pivot 1, and kNameLeft is a left edge, used with pivot 0.
constexpr float kPlaceRight = -250.0f;
constexpr float kNameLeft = -232.0f;
constexpr float kScoreRight = 120.0f;
constexpr float kDateRight = 305.0f;
constexpr std::size_t kNameShown = 16;  // characters, so a long name stops short of the score

// At most kNameShown characters of a UTF-8 name, with an ellipsis when cut.
std::string shown_name(const std::string& name) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters, and a cut never splits one.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // inside a character
    // The count is compared before it goes up, so the cut falls at the start of the 17th
    // character: a name of 16 is returned whole, and one of 17 keeps 16 and gains the ellipsis.
    if (characters++ == kNameShown) return name.substr(0, i) + "\u2026";
  }
  return name;
}

Text& column(ServiceScreen& screen, std::string text, float x, float y, float pivot_x, const glm::vec4& colour,
             int font = kRowFont, bool bold = false) {
  Text& label = screen.add_text(std::move(text), font, {x, y}, colour, bold);
  label.pivot = {pivot_x, 0.5f};
  return label;
}

}  // namespace

ServiceScreen& open_leaderboard_screen(Engine& engine, const LocalLeaderboard& board,
                                       std::optional<std::size_t> highlight) {
  ServiceScreen& screen = ServiceScreen::open(engine, "Leaderboard", kCardSize, kCardColour, "Close");
  column(screen, "LEADERBOARD", -kCardSize.x / 2 + 40.0f, 250.0f, 0.0f, kTitleColour, 46, true);
  column(screen, "#", kPlaceRight, kHeaderY, 1.0f, kDimColour, 22);
  column(screen, "Name", kNameLeft, kHeaderY, 0.0f, kDimColour, 22);
  column(screen, "Score", kScoreRight, kHeaderY, 1.0f, kDimColour, 22);
  column(screen, "Date", kDateRight, kHeaderY, 1.0f, kDimColour, 22);

  const auto& entries = board.entries();
  if (entries.empty())
    screen.add_text("No scores yet: finish a match to get on the board!", 24, {0.0f, 40.0f}, kRowColour, false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Rows go down from 140 in steps of 38, so the second is at 102. A twelfth would land at -278,
    // below the footer at -270, which limits how many entries fit.
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    // highlight is an index from zero, and an empty one equals no row. The box is 34 high in a
    // step of 38, leaving a gap of 4 between rows.
    if (highlight == i) screen.add_box({0.0f, y}, {kCardSize.x - 40.0f, kRowStep - 4.0f}, kHighlightColour, 8.0f);
    const LeaderboardEntry& e = entries[i];
    column(screen, std::to_string(i + 1) + ".", kPlaceRight, y, 1.0f, kRowColour, kRowFont, true);
    column(screen, shown_name(e.name), kNameLeft, y, 0.0f, kRowColour);
    column(screen, std::to_string(e.score), kScoreRight, y, 1.0f, kRowColour, kRowFont, true);
    column(screen, e.date, kDateRight, y, 1.0f, kDimColour, 22);
  }
  screen.add_text("The best " + std::to_string(LocalLeaderboard::kKept) + " scores on this computer", 20,
                  {0.0f, -kCardSize.y / 2 + 30.0f}, kDimColour, false);
  return screen;
}

}  // namespace wy
