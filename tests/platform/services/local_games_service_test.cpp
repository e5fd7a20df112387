/*
 * Checks the leaderboard kept on this computer, from the report of a score to the file and back to
 * the screen. Scores go in through the fixture's report(), which also checks that the answer waits
 * for the next frame. Making a second service on the same folder then shows what was really saved.
 * The log serves as evidence too: a restart must add nothing to it, while a refused board or a
 * failed save must leave a line.
 */
#include "platform/services/local_games_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/local_games_fixture.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(LocalGamesServiceTest, SignInSucceedsOnTheNextFrame) {
  auto games = service();
  games->activate();
  std::optional<bool> answer;
  games->sign_in([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  engine_.run_frame();
  // An empty optional differs from true, so this fails if no answer came as well as if the sign-in
  // was refused.
  EXPECT_EQ(answer, true);
}

TEST_F(LocalGamesServiceTest, KeepsTheBestTenWithNamesAndDatesHighestFirstAndReadsThemBackAfterARestart) {
  auto games = service();
  const std::int64_t scores[] = {300, 50, 900, 120, 120, 10, 700, 5, 640, 80, 1, 2};
  for (std::size_t i = 0; i < std::size(scores); ++i) {
    // Each report has a day of its own, from the 10th to the 21st, so a date shows which report an
    // entry came from.
    today_ = "2026-12-" + std::to_string(10 + i);
    // True means the report was dealt with, not that it made the list: the last two, 1 and 2, come
    // when ten better scores are already there and still get true.
    EXPECT_EQ(report(*games, "P" + std::to_string(i), scores[i]), true) << i;
  }
  // An equal score stays below the one that got there first; 2 and 1 missed the board.
  const auto expected =
      ElementsAre(std::pair<std::string, std::int64_t>{"P2", 900}, std::pair{"P6", 700}, std::pair{"P8", 640},
                  std::pair{"P0", 300}, std::pair{"P3", 120}, std::pair{"P4", 120}, std::pair{"P9", 80},
                  std::pair{"P1", 50}, std::pair{"P5", 10}, std::pair{"P7", 5});
  EXPECT_THAT(names_and_scores(games->board()), expected);
  // The best score, 900, was the third report (i = 2), hence the 12th. The lowest kept, 5, was the
  // eighth (i = 7), hence the 17th below.
  EXPECT_EQ(games->board().entries()[0].date, "2026-12-12");

  // The first service is gone before the next is made, so the entries can only come from the
  // folder.
  games.reset();
  auto restarted = service();
  EXPECT_THAT(names_and_scores(restarted->board()), expected);
  EXPECT_EQ(restarted->board().entries()[9].date, "2026-12-17");
  EXPECT_TRUE(engine_.log().recent().empty()) << engine_.log().recent().front();
}

TEST_F(LocalGamesServiceTest, TwoGamesOnOneFolderKeepEachOthersScores) {
  auto first = service();
  auto second = service();
  EXPECT_EQ(report(*first, "A", 300), true);
  // The second service was made before this score was reported, so its board has to take in what
  // another game saved since.
  EXPECT_THAT(names_and_scores(second->board()), ElementsAre(std::pair<std::string, std::int64_t>{"A", 300}));
  EXPECT_EQ(report(*first, "B", 200), true);  // after the second game read the board
  // The second game last saw the board with A alone. Saving just that and C would wipe out B, so a
  // report has to build on what the folder holds now.
  EXPECT_EQ(report(*second, "C", 100), true);
  const auto all =
      ElementsAre(std::pair<std::string, std::int64_t>{"A", 300}, std::pair{"B", 200}, std::pair{"C", 100});
  EXPECT_THAT(names_and_scores(second->board()), all);
  // A third service, new to the folder, shows that the file itself holds all three and not just
  // the second game's memory.
  EXPECT_THAT(names_and_scores(service()->board()), all);
}

TEST_F(LocalGamesServiceTest, NamesAreKeptAsStoredThroughARestartAndAnotherBoardIsRefused) {
  const struct {
    std::string stored;
    std::string kept;
  } names[] = {
      {"", "Player"},  // as the menu calls a player who typed no name
      {"Zo\u00eb", "Zo\u00eb"},
      {"Bad\xff\xfe", "Bad\ufffd\ufffd"},  // bytes typed in another encoding
      // Longer than a file may hold: cut, and never inside a character (the 2-byte \u00eb would
      // end at byte 201), or the next start would refuse the whole board.
      {std::string(199, 'a') + "\u00eb" + std::string(100, 'z'), std::string(199, 'a')},
      {std::string(100, '\xff'),
       [] {
         std::string replaced;
         // Each bad byte becomes a 3-byte mark. 66 of them make 198 bytes, and a 67th would end at
         // 201, past the limit of 200, so the other 34 are dropped.
         for (int i = 0; i < 66; ++i) replaced += "\ufffd";
         return replaced;
       }()},
  };
  auto games = service();
  std::int64_t score = 100;
  // Scores fall from 100 by one for each name, so the board's order is the table's order and the
  // loop at the end can compare by index.
  for (const auto& n : names) EXPECT_EQ(report(*games, n.stored, score--), true) << n.kept;
  // The refused score must not land on the kept board either: the count of entries after the
  // restart would be one too many.
  EXPECT_EQ(report(*games, "Ann", 60, "some.other.board"), false);
  EXPECT_THAT(engine_.log().recent().back(), HasSubstr("'some.other.board' is not kept on this computer"));

  games.reset();
  // Clears away the line about the refused board, so that whatever the log holds afterwards comes
  // from the restart.
  engine_.log().clear();
  const auto restarted = service();
  const auto& entries = restarted->board().entries();
  ASSERT_EQ(entries.size(), std::size(names));
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].name, names[i].kept);
  EXPECT_TRUE(engine_.log().recent().empty()) << engine_.log().recent().front();
}

TEST_F(LocalGamesServiceTest, AReportThatCannotBeSavedFailsWithALogLine) {
  // A file where the folder should be: nothing can be made in it.
  const std::filesystem::path blocked = folder_->write("blocked", "");
  // The path runs through a plain file, so making the folder fails with "Not a directory", the
  // reason the log line must pass on.
  auto games = service(blocked / "data");
  // The player's score is lost to the file, and the answer has to say so instead of reporting
  // success.
  EXPECT_EQ(report(*games, "Ann", 60), false);
  ASSERT_FALSE(engine_.log().recent().empty());
  EXPECT_THAT(engine_.log().recent().back(), HasSubstr("cannot be saved (cannot make the folder: Not a directory)"));
}

TEST_F(LocalGamesServiceTest, TheLeaderboardScreenListsTheEntriesAndClosesWithItsButton) {
  auto games = service();
  report(*games, "Ann", 300);
  today_ = "2026-12-25";
  report(*games, "Bo", 500);
  games->show_leaderboard();
  SceneObject* screen = engine_.find("Leaderboard");
  ASSERT_NE(screen, nullptr);
  std::vector<Text*> texts;
  screen->collect_in_children(texts);
  std::vector<std::string> shown;
  for (const Text* text : texts) shown.push_back(text->text);
  // Looks for the cells as neighbours in the list of texts, so a rank, name, score and date count
  // only when they stand together in that order, not scattered over several rows.
  const auto row = [&](std::vector<std::string> cells) {
    return std::search(shown.begin(), shown.end(), cells.begin(), cells.end()) != shown.end();
  };
  // Bo reported later but scored more, so he comes first, with the date of his own report.
  EXPECT_TRUE(row({"1.", "Bo", "500", "2026-12-25"}));
  EXPECT_TRUE(row({"2.", "Ann", "300", "2026-12-24"}));
  // The screen pauses the game while it is open, and closing it with the button has to lift that
  // again.
  EXPECT_TRUE(engine_.paused());
  engine_.find("LeaderboardClose")->get<Button>()->click();
  EXPECT_FALSE(service_screen_showing(engine_));
  EXPECT_FALSE(engine_.paused());
}

}  // namespace
}  // namespace wy::test
