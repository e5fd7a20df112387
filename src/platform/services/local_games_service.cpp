#include "platform/services/local_games_service.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/core/engine.hpp"
#include "platform/services/leaderboard_screen.hpp"
#include "platform/storage/file_system.hpp"

namespace wy {
namespace {

// Ten entries take about a kilobyte; a bigger file is damage, not a leaderboard.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::string_view kTemporaryPrefix = "leaderboard.json.tmp";
constexpr const char* kDefaultName = "Player";  // as the menu names a player who typed none

void warn(const std::string& line) { Engine::current().log().warn(line); }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
}

}  // namespace

std::string local_date_today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

LocalGamesService::LocalGamesService(Setup setup, FileSystem& files) : setup_(std::move(setup)), files_(files) {
  if (!setup_.today) setup_.today = local_date_today;
}

void LocalGamesService::activate() { load(); }

void LocalGamesService::sign_in(Completion done) { complete_next_frame(std::move(done), true); }

void LocalGamesService::report_score(std::int64_t score, const std::string& leaderboard_id, Completion done) {
  if (leaderboard_id != setup_.leaderboard_id) {
    warn("Leaderboard '" + leaderboard_id + "' is not kept on this computer; the score " + std::to_string(score) +
         " is not recorded");
    return complete_next_frame(std::move(done), false);
  }
  load();
  std::string name = setup_.player_name ? setup_.player_name() : "";
  if (name.empty()) name = kDefaultName;
  latest_place_ = board_.add({std::move(name), score, setup_.today()});
  if (!latest_place_) return complete_next_frame(std::move(done), true);  // below the kept best
  const std::string problem = save();
  if (!problem.empty())
    warn("Leaderboard " + (setup_.folder / kFileName).string() + " cannot be saved (" + problem + ")");
  complete_next_frame(std::move(done), problem.empty());
}

void LocalGamesService::show_leaderboard() {
  load();
  open_leaderboard_screen(Engine::current(), board_, latest_place_);
}

const LocalLeaderboard& LocalGamesService::board() {
  load();
  return board_;
}

void LocalGamesService::load() {
  if (loaded_) return;
  loaded_ = true;
  const FileSystem::Read read = files_.read_file(setup_.folder / kFileName, kMaxFileBytes);
  if (read.kind == FileSystem::Read::Kind::Absent) return;
  if (const std::string problem = unusable_read(read, kMaxFileBytes, "a leaderboard"); !problem.empty())
    return move_damaged_file_aside(problem);
  std::string why;
  std::optional<LeaderboardFile> file = parse_leaderboard_file(read.text, why);
  if (!file) return move_damaged_file_aside(why);
  board_ = std::move(file->board);
  if (file->dropped.empty()) return;
  // The good entries stay on the board and replace the file; the file as it was goes aside.
  move_damaged_file_aside("bad entries left out: " + joined(file->dropped));
  if (const std::string problem = save(); !problem.empty())
    warn("Leaderboard " + (setup_.folder / kFileName).string() + " cannot be saved (" + problem + ")");
}

void LocalGamesService::move_damaged_file_aside(const std::string& why) {
  const auto path = setup_.folder / kFileName;
  const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  std::filesystem::path aside;
  int error = EEXIST;
  // Never over an earlier damaged copy: a second one within the same second gets a number.
  for (int n = 1; error == EEXIST && n < 1000; ++n) {
    aside = setup_.folder /
            ("leaderboard.damaged-" + std::to_string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".json");
    error = files_.rename_new(path, aside);
  }
  warn("Leaderboard " + path.string() + " could not be read whole (" + why + "); moved aside to " +
       (error != 0 ? "nowhere: " + std::string(std::strerror(error)) : aside.string()) +
       (board_.entries().empty() ? "; the board starts empty" : "; the good entries are kept"));
}

std::string LocalGamesService::save() {
  if (const int error = files_.make_folder(setup_.folder); error != 0)
    return std::string("cannot make the folder: ") + std::strerror(error);
  return replace_file_durably(files_, {setup_.folder, kFileName, kTemporaryPrefix, "leaderboard file"},
                              leaderboard_file_text(setup_.leaderboard_id, board_), temp_serial_);
}

}  // namespace wy
