#include "platform/services/local_games_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/temp_folder.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kBoard = "wreckyard.top_score";

std::vector<std::pair<std::string, std::int64_t>> names_and_scores(const LocalLeaderboard& board) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (const LeaderboardEntry& e : board.entries()) out.emplace_back(e.name, e.score);
  return out;
}

class LocalGamesServiceTest : public ::testing::Test {
 protected:
  LocalGamesServiceTest() { engine_.load_scene_now("Menu"); }

  std::unique_ptr<LocalGamesService> service(std::filesystem::path folder = {}) {
    LocalGamesService::Setup setup{folder.empty() ? folder_.path() : folder, kBoard,
                                   [] { return Engine::current().settings().get_string("Playername"); },
                                   [this] { return today_; }};
    return std::make_unique<LocalGamesService>(std::move(setup), posix_file_system());
  }

  // Reports a score as the named player and returns the completion's answer, which must come
  // on the next frame and not before.
  std::optional<bool> report(LocalGamesService& games, const std::string& player, std::int64_t score,
                             const std::string& board = kBoard) {
    engine_.settings().set_string("Playername", player);
    std::optional<bool> answer;
    games.report_score(score, board, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer) << "no answer inside the call";
    engine_.run_frame();
    return answer;
  }

  std::string file_text() const {
    std::ifstream in(folder_.path() / LocalGamesService::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> aside_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("leaderboard.damaged-")) names.push_back(entry.path().string());
    return names;
  }

  TempFolder folder_;
  std::string today_ = "2026-12-24";
  Engine engine_{SceneList{{"Menu", [](Engine&) {}}}};
};

TEST_F(LocalGamesServiceTest, SignInSucceedsOnTheNextFrame) {
  auto games = service();
  games->activate();
  std::optional<bool> answer;
  games->sign_in([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  engine_.run_frame();
  EXPECT_EQ(answer, true);
}

TEST_F(LocalGamesServiceTest, KeepsTheBestTenWithNamesAndDatesHighestFirstAndReadsThemBackAfterARestart) {
  auto games = service();
  const std::int64_t scores[] = {300, 50, 900, 120, 120, 10, 700, 5, 640, 80, 1, 2};
  for (std::size_t i = 0; i < std::size(scores); ++i) {
    today_ = "2026-12-" + std::to_string(10 + i);
    EXPECT_EQ(report(*games, "P" + std::to_string(i), scores[i]), true) << i;
  }
  // An equal score stays below the one that got there first; 2 and 1 missed the board.
  const auto expected =
      ElementsAre(std::pair<std::string, std::int64_t>{"P2", 900}, std::pair{"P6", 700}, std::pair{"P8", 640},
                  std::pair{"P0", 300}, std::pair{"P3", 120}, std::pair{"P4", 120}, std::pair{"P9", 80},
                  std::pair{"P1", 50}, std::pair{"P5", 10}, std::pair{"P7", 5});
  EXPECT_THAT(names_and_scores(games->board()), expected);
  EXPECT_EQ(games->board().entries()[0].date, "2026-12-12");

  games.reset();
  auto restarted = service();
  EXPECT_THAT(names_and_scores(restarted->board()), expected);
  EXPECT_EQ(restarted->board().entries()[9].date, "2026-12-17");
  EXPECT_TRUE(engine_.log().recent().empty()) << engine_.log().recent().front();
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
         for (int i = 0; i < 66; ++i) replaced += "\ufffd";
         return replaced;
       }()},
  };
  auto games = service();
  std::int64_t score = 100;
  for (const auto& n : names) EXPECT_EQ(report(*games, n.stored, score--), true) << n.kept;
  EXPECT_EQ(report(*games, "Ann", 60, "some.other.board"), false);
  EXPECT_THAT(engine_.log().recent().back(), HasSubstr("'some.other.board' is not kept on this computer"));

  games.reset();
  engine_.log().clear();
  const auto restarted = service();
  const auto& entries = restarted->board().entries();
  ASSERT_EQ(entries.size(), std::size(names));
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].name, names[i].kept);
  EXPECT_TRUE(engine_.log().recent().empty()) << engine_.log().recent().front();
}

TEST_F(LocalGamesServiceTest, AReportThatCannotBeSavedFailsWithALogLine) {
  // A file where the folder should be: nothing can be made in it.
  const std::filesystem::path blocked = folder_.write("blocked", "");
  auto games = service(blocked / "data");
  EXPECT_EQ(report(*games, "Ann", 60), false);
  ASSERT_FALSE(engine_.log().recent().empty());
  EXPECT_THAT(engine_.log().recent().back(), HasSubstr("cannot be saved (cannot make the folder: Not a directory)"));
}

TEST_F(LocalGamesServiceTest, ADamagedFileGoesAsideWithALogLineAndTheBoardCarriesOn) {
  const struct {
    const char* name;
    std::string text;
    const char* why;
    std::vector<std::pair<std::string, std::int64_t>> kept;
  } cases[] = {
      {"not JSON", "{\"entries\": [{\"name\": \"Ann\", \"sco", "(not JSON)", {}},
      {"no entries", "[1, 2, 3]", "(no list of entries)", {}},
      {"too big", std::string(70 * 1024, ' ') + "{}", "more than the 65536 a leaderboard may hold", {}},
      {"bad entries",
       R"({"entries": [{"name": "Ann", "score": 90, "date": "2026-12-01"}, {"name": 7, "score": 1, "date": ""},
                       {"name": "Bo", "score": "lots", "date": ""}, {"name": "Cy", "score": 30, "date": "2026-12-02"}]})",
       "(bad entries left out: entry 2: no name, entry 3: no whole score)",
       {{"Ann", 90}, {"Cy", 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& aside : aside_files()) std::filesystem::remove(aside);
    folder_.write(LocalGamesService::kFileName, c.text);
    engine_.log().clear();

    auto games = service();
    EXPECT_EQ(names_and_scores(games->board()), c.kept);
    ASSERT_EQ(engine_.log().recent().size(), 1u);
    const std::string& line = engine_.log().recent().front();
    EXPECT_THAT(line, HasSubstr("could not be read whole"));
    EXPECT_THAT(line, HasSubstr(c.why));
    const std::vector<std::string> aside = aside_files();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_THAT(line, HasSubstr("moved aside to " + aside.front()));
    std::ifstream kept(aside.front());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << "the damaged file is kept as it was";

    EXPECT_EQ(report(*games, "Dee", 50), true);
    auto reread = service();
    EXPECT_EQ(reread->board().entries().size(), c.kept.size() + 1) << file_text();
  }
}

TEST_F(LocalGamesServiceTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
  std::filesystem::create_directory(folder_.path() / LocalGamesService::kFileName);
  auto games = service();
  EXPECT_TRUE(games->board().entries().empty());
  ASSERT_EQ(engine_.log().recent().size(), 1u);
  EXPECT_THAT(engine_.log().recent().front(), HasSubstr("it is a folder, not a regular file"));
  EXPECT_EQ(report(*games, "Ann", 60), true);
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
  const auto row = [&](std::vector<std::string> cells) {
    return std::search(shown.begin(), shown.end(), cells.begin(), cells.end()) != shown.end();
  };
  EXPECT_TRUE(row({"1.", "Bo", "500", "2026-12-25"}));
  EXPECT_TRUE(row({"2.", "Ann", "300", "2026-12-24"}));
  EXPECT_TRUE(engine_.paused());
  engine_.find("LeaderboardClose")->get<Button>()->click();
  EXPECT_FALSE(service_screen_showing(engine_));
  EXPECT_FALSE(engine_.paused());
}

}  // namespace
}  // namespace wy::test
