/*
 * Gives the local leaderboard's tests a temporary data folder, an engine whose log and settings
 * the service uses, and short ways to report a score and read the board. A service is built over
 * the folder, report() names the player and runs the frame that brings the answer, and
 * names_and_scores() turns the board into something to compare. Services built in one test share
 * the folder, so a second one acts as a restart or as another running game.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/local_games_service.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/storage/folder_contents.hpp"
#include "support/temp_folder.hpp"

namespace wy::test {

// The board the services are set up with, and the one report() uses unless told otherwise.
inline constexpr const char* kBoard = "wreckyard.top_score";

using NamesAndScores = std::vector<std::pair<std::string, std::int64_t>>;

// Keeps the board's own order, so comparing the result checks the ranking too. Dates are left out.
inline NamesAndScores names_and_scores(const LocalLeaderboard& board) {
  NamesAndScores out;
  for (const LeaderboardEntry& e : board.entries()) out.emplace_back(e.name, e.score);
  return out;
}

// A data folder and a game whose services log to its engine.
class LocalGamesServiceTest : public ::testing::Test {
 protected:
  LocalGamesServiceTest() { engine_.load_scene_now("Menu"); }

  // An empty folder means the fixture's own. The name and the day are given as callbacks, so a
  // test can change today_ or the player after the service is made.
  std::unique_ptr<LocalGamesService> service(std::filesystem::path folder = {}) {
    LocalGamesService::Setup setup{folder.empty() ? folder_->path() : folder, kBoard,
                                   [] { return Engine::current().settings().get_string("Playername"); },
                                   [this] { return today_; }};
    return std::make_unique<LocalGamesService>(std::move(setup), *files_);
  }

  // Reports a score as the named player and returns the completion's answer, which must come
  // on the next frame and not before.
  std::optional<bool> report(LocalGamesService& games, const std::string& player, std::int64_t score,
                             const std::string& board = kBoard) {
    // Set before the report, because the service asks the settings for the name and isn't given
    // it.
    engine_.settings().set_string("Playername", player);
    std::optional<bool> answer;
    // The answer stays empty if none comes within the one frame, so a test expecting true or false
    // fails on a late answer as well.
    games.report_score(score, board, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer) << "no answer inside the call";
    engine_.run_frame();
    return answer;
  }

  std::filesystem::path file() const { return folder_->path() / LocalGamesService::kFileName; }
  std::filesystem::path backup() const {
    return folder_->path() / (std::string(LocalGamesService::kFileName) + ".bak");
  }
  std::string file_text() const { return test::file_text(file()); }
  std::vector<std::filesystem::path> aside_files() const {
    return files_starting_with(folder_->path(), "leaderboard.damaged-");
  }
  std::vector<std::string> log_lines() { return {engine_.log().recent().begin(), engine_.log().recent().end()}; }

  // A case of a table that needs a folder of its own.
  void fresh_folder() { folder_.emplace(); }

  // Optional so that it can be replaced in mid-test: the old folder is dropped and a new one made.
  // Services needed in the new folder have to be made after that.
  std::optional<TempFolder> folder_{std::in_place};
  std::string today_ = "2026-12-24";
  // A pointer, so a test can put another file system in its place before calling service().
  FileSystem* files_ = &posix_file_system();
  Engine engine_{SceneList{{"Menu", [](Engine&) {}}}};
};

}  // namespace wy::test
