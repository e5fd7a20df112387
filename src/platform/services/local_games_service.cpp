/*
 * Keeps one leaderboard in a JSON file with a backup copy, and writes a good file again when a
 * damaged one is read. load() fills board_ and hands what it trusts to use() or restore_backup(),
 * which repair the disk through save(). report_score() clears loaded_ to force a new read, puts
 * back the reports still in unsaved_, adds the new one and saves the whole board. Between reports,
 * show_leaderboard() and board() work from what is in memory.
 */
#include "platform/services/local_games_service.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/core/engine.hpp"
#include "platform/services/leaderboard_screen.hpp"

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

BackedUpFile leaderboard_file(const std::filesystem::path& folder) {
  return {folder,       LocalGamesService::kFileName, kTemporaryPrefix, "leaderboard.damaged", "leaderboard file",
          kMaxFileBytes};
}

bool holds(const LocalLeaderboard& board, const LeaderboardEntry& entry) {
  return std::any_of(board.entries().begin(), board.entries().end(), [&](const LeaderboardEntry& e) {
    return e.name == entry.name && e.score == entry.score && e.date == entry.date;
  });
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

// file_ takes its folder from setup_, not from the parameter, which has been moved from by then;
// this relies on setup_ being declared before file_ in the class.
LocalGamesService::LocalGamesService(Setup setup, FileSystem& files)
    : setup_(std::move(setup)), files_(files), file_(leaderboard_file(setup_.folder)) {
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
  // Read afresh: a second game on this data folder may have added a score since. Reports this
  // game could not save yet go back onto what was read, unless a save got them there after all.
  loaded_ = false;
  load();
  // Put back before the new entry is added, so that its place counts them: with 900 on the disk
  // and 800 unsaved, a new 700 takes place 2.
  for (const LeaderboardEntry& entry : unsaved_)
    if (!holds(board_, entry)) board_.add(entry);
  std::string name = setup_.player_name ? setup_.player_name() : "";
  if (name.empty()) name = kDefaultName;
  LeaderboardEntry entry{std::move(name), score, setup_.today()};
  // Set on each report, also to nothing when the score misses the board; show_leaderboard() then
  // has no row to highlight.
  latest_place_ = board_.add(entry);
  // The board is as the disk has it, so nothing is written. With older reports still unsaved, the
  // save is tried again even though this score missed.
  if (!latest_place_ && unsaved_.empty()) return complete_next_frame(std::move(done), true);  // below the kept best
  const std::string problem = save();
  if (problem.empty()) {
    unsaved_.clear();
  } else {
    if (latest_place_) unsaved_.push_back(std::move(entry));
    warn("Leaderboard " + (setup_.folder / kFileName).string() + " cannot be saved (" + problem + ")");
  }
  // A failed save counts against this report when its own entry was in it; a score that missed the
  // board had nothing to store and still succeeds.
  complete_next_frame(std::move(done), problem.empty() || !latest_place_);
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
  // Set before the read and whatever comes of it, so a missing or damaged file is dealt with once
  // and not on each call.
  loaded_ = true;
  remove_leftover_temporary_files(files_, setup_.folder, kTemporaryPrefix, Leftovers::OfEndedWriters);
  Reading main = read_and_parse(files_, file_, file_.file(), parse_leaderboard_file);
  // The file is damaged or gone: the copy beside it holds the last save that reached the disk.
  Reading backup =
      main.read.sound() ? Reading{} : read_and_parse(files_, file_, file_.backup(), parse_leaderboard_file);
  const std::string backup_too = backup.read.absent ? "" : "; its backup copy is damaged too";
  const std::string head = "Leaderboard " + file_.file().string();
  switch (which_to_trust(main.read, backup.read)) {
    case Trust::File:
      return use(std::move(main), "");
    case Trust::Backup:
      return restore_backup(main, std::move(backup));
    case Trust::FileAsRead:
      return use(std::move(main), "does not match its checksum" + backup_too + ": its entries are used as read");
    case Trust::Neither:
      // move_aside does its work while the message is built. Nothing is saved here; a new file
      // waits for the next report that makes the board.
      return warn(head + " could not be read (" + main.read.why + backup_too + "); " + move_aside(files_, file_) +
                  "; the board starts empty");
    case Trust::Nothing:
      if (!backup.read.absent)
        warn(head + " is missing and its backup copy " + file_.backup().string() + " could not be read (" +
             backup.read.why + "); the board starts empty");
      return;
  }
}

// damage: what is wrong with the file besides its bad entries, "" when nothing. A damaged file
// is copied aside as it was, and the good entries replace it at once.
void LocalGamesService::use(Reading reading, std::string damage) {
  board_ = std::move(reading.file->board);
  other_members_ = std::move(reading.file->other_members);
  if (!reading.file->dropped.empty())
    damage +=
        (damage.empty() ? "" : ", ") + std::string("held bad entries, left out: ") + joined(reading.file->dropped);
  if (damage.empty()) return;
  const std::string head = "Leaderboard " + file_.file().string() + " " + damage + "; ";
  std::filesystem::path aside;
  // The copy comes before the save, which replaces the file. If the copy fails, the save is
  // skipped, so the damaged text is not overwritten here; the good entries are on board_ all the
  // same.
  if (const int error = copy_aside(files_, file_, reading.read.text, aside); error != 0)
    return warn(head + "the damaged file cannot be copied (" + std::strerror(error) + ") and stays as it is");
  const std::string failure = save();
  warn(head + "the damaged file is kept as " + aside.string() +
       (failure.empty() ? "" : "; the good entries cannot be saved (" + failure + ")"));
}

void LocalGamesService::restore_backup(const Reading& main, Reading backup) {
  board_ = std::move(backup.file->board);
  other_members_ = std::move(backup.file->other_members);
  // Moved before save() writes to the same path; an absent file leaves nothing to move.
  const std::string aside = main.read.absent ? "" : "; the damaged file " + move_aside(files_, file_);
  const std::string failure = save();
  warn("Leaderboard " + file_.file().string() +
       (main.read.absent ? " is missing" : " could not be read (" + main.read.why + ")") + "; loaded its backup copy " +
       file_.backup().string() + aside +
       (failure.empty() ? "" : "; it cannot be saved in its place (" + failure + ")"));
}

std::string LocalGamesService::save() {
  if (const int error = files_.make_folder(setup_.folder); error != 0)
    return std::string("cannot make the folder: ") + std::strerror(error);
  const std::string text = leaderboard_file_text(setup_.leaderboard_id, board_, other_members_);
  // A larger file would be taken for damage when read, so it is refused before it is written.
  // Members carried over from the file count too, and can push the text past 65536 bytes.
  if (text.size() > kMaxFileBytes)
    return "the board would take " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(kMaxFileBytes) + " a leaderboard file may hold";
  return save_backed_up(files_, file_, text, temp_serial_);
}

}  // namespace wy
