#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/games_service.hpp"
#include "platform/services/local_leaderboard.hpp"
#include "platform/storage/backed_up_file.hpp"

namespace wy {

// The desktop's games service: sign-in always succeeds, and the one leaderboard the game reports
// to is kept on this machine, in leaderboard.json in the data folder with a backup copy and a
// checksum, written as durably as the stored settings. A report completes on the next frame,
// with failure when the board cannot be saved. A damaged file gives way to its backup copy; a
// bad entry costs only itself; the damaged file is kept beside them and the log says what
// happened. The leaderboard screen lists the best scores with their names and dates.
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
  using Reading = ParsedReading<LeaderboardFile>;
  void load();
  void use(Reading reading, std::string damage);
  void restore_backup(const Reading& main, Reading backup);
  // "" when saved, else why not.
  std::string save();

  Setup setup_;
  FileSystem& files_;
  BackedUpFile file_;
  std::string other_members_;  // what a newer version added to the file, written back as it was
  bool loaded_ = false;
  LocalLeaderboard board_;
  std::optional<std::size_t> latest_place_;  // of this run's last report that made the board
  std::vector<LeaderboardEntry> unsaved_;    // reports that made the board but not the disk yet
  unsigned temp_serial_ = 0;
};

// The local date, YYYY-MM-DD.
std::string local_date_today();

}  // namespace wy
