#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/games_service.hpp"
#include "platform/services/local_leaderboard.hpp"

namespace wy {

class FileSystem;

// The desktop's games service: sign-in always succeeds, and the one leaderboard the game reports
// to is kept on this machine, in leaderboard.json in the data folder, written as safely as the
// stored settings (a fresh temporary file, synced, renamed over the old one, the folder synced).
// A report completes on the next frame, with failure when the board cannot be saved. A file that
// cannot be read is moved aside with a log line and the board starts empty; the leaderboard screen
// lists the best scores with their names and dates.
class LocalGamesService : public GamesService {
 public:
  struct Setup {
    std::filesystem::path folder;
    std::string leaderboard_id;
    std::function<std::string()> player_name;  // the stored "Playername"
    std::function<std::string()> today;        // YYYY-MM-DD; the local date when empty
  };
  static constexpr const char* kFileName = "leaderboard.json";

  LocalGamesService(Setup setup, FileSystem& files);

  void activate() override;
  void sign_in(Completion done) override;
  void report_score(std::int64_t score, const std::string& leaderboard_id, Completion done) override;
  void show_leaderboard() override;

  const LocalLeaderboard& board();

 private:
  void load();
  void move_damaged_file_aside(const std::string& why);
  // "" when saved, else why not.
  std::string save();

  Setup setup_;
  FileSystem& files_;
  bool loaded_ = false;
  LocalLeaderboard board_;
  std::optional<std::size_t> latest_place_;  // of this run's last report that made the board
  unsigned temp_serial_ = 0;
};

// The local date, YYYY-MM-DD.
std::string local_date_today();

}  // namespace wy
