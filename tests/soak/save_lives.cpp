#include "soak/save_lives.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/line_record.hpp"
#include "platform/services/local_games_service.hpp"
#include "platform/services/purchase_journal.hpp"
#include "platform/storage/settings_file.hpp"
#include "platform/storage/stored_settings.hpp"
#include "soak/disk_store.hpp"
#include "soak/kill_harness.hpp"
#include "store/point_packages.hpp"

namespace wy::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoard = "wreckyard.top_score";
constexpr int kPackagePoints = 500;  // package1

void fault(const std::string& what) { throw std::runtime_error(what); }

// Names of every length from short to long, so a file mixing two saves shows.
std::string name_for(long n) { return "P" + std::string(static_cast<std::size_t>(n % 180), 'a' + n % 26); }

// The newest save the disk may hold at the least: the last one reported, or with no report
// the newest found before this life began.
long floor_of(const std::vector<std::string>& reports, const KillTally& tally, std::string_view prefix = "") {
  return reports.empty() ? tally.found : std::stol(reports.back().substr(prefix.size()));
}

// Whether found is the floor or the save after it, counted in the tally; a fault otherwise.
void count_found(long found, long floor, const std::vector<std::string>& reports, KillTally& tally) {
  if (found != floor && found != floor + 1)
    fault("found save " + std::to_string(found) + ", the last completed one was " + std::to_string(floor));
  ++(found == floor ? tally.at_last_report : tally.one_newer);
  if (reports.empty()) ++tally.before_first_save;
  tally.found = found;
}

void no_warnings(const LineRecord& log, std::string_view about) {
  for (const std::string& line : log.recent())
    if (line.starts_with(about)) fault("the load was not clean: " + line);
}

// --- Stored settings: each save holds the frame number and values that follow from it.

[[noreturn]] void live_settings(const fs::path& data, const fs::path&) {
  StoredSettings settings(data, nullptr);
  for (long n = settings.get_int("frame") + 1;; ++n) {
    settings.set_int("frame", static_cast<int>(n));
    settings.set_string("Playername", name_for(n));
    settings.set_int(names::keys::Highscore, static_cast<int>(n * 10));
    settings.end_of_frame();
    settings.flush();
    if (const std::string problem = settings.save_problem(); !problem.empty()) {
      std::fprintf(stderr, "save_kill_soak: a save failed: %s\n", problem.c_str());
      std::_Exit(3);
    }
    report_saved(std::to_string(n));
  }
}

void check_settings(const fs::path& data, const fs::path&, const std::vector<std::string>& reports, KillTally& tally) {
  if (!reports.empty()) tally.completed = std::stol(reports.back());
  LineRecord log;
  const StoredSettings settings(data, &log);
  no_warnings(log, "");
  const long n = settings.get_int("frame");
  count_found(n, floor_of(reports, tally), reports, tally);
  if (n == 0) return;
  if (settings.get_string("Playername") != name_for(n) || settings.get_int(names::keys::Highscore) != n * 10 ||
      settings.values().size() != 3)
    fault("save " + std::to_string(n) + " is torn");
  // The copy is written after the file, and a save is completed once both are: the copy holds the
  // last completed save or a newer one (lives killed between the two writes leave it behind).
  std::string why;
  const FileSystem::Read copy = posix_file_system().read_file(data / StoredSettings::kBackupName, 1 << 20);
  if (tally.completed == 0 && copy.kind == FileSystem::Read::Kind::Absent) return;  // none completed yet
  const std::optional<SettingsFile> backup = parse_settings_file(copy.text, why);
  const auto frame = backup ? backup->values.find("frame") : SettingValues::const_iterator{};
  if (!backup || backup->checksum != Checksum::Matches || frame == backup->values.end() ||
      std::get<int>(frame->second) < tally.completed || std::get<int>(frame->second) > n)
    fault("the backup copy of save " + std::to_string(n) + " is not sound: " + copy.text.substr(0, 80));
}

// --- The local leaderboard: each save is a report of the next score, which tops the board.

LocalGamesService board_service(const fs::path& data) {
  return LocalGamesService({data, kBoard, [] { return std::string(); }, [] { return std::string("2026-12-24"); }},
                           posix_file_system());
}

[[noreturn]] void live_leaderboard(const fs::path& data, const fs::path&) {
  Engine engine(SceneList{{"Board", [](Engine&) {}}});
  engine.load_scene_now("Board");
  engine.log().warnings_to(stderr, "save_kill_soak: ");
  std::int64_t top = 0;
  long name_n = 0;
  // The player's name follows from the score it is reported with.
  LocalGamesService games({data, kBoard, [&] { return name_for(name_n); }, [] { return std::string("2026-12-24"); }},
                          posix_file_system());
  if (!games.board().entries().empty()) top = games.board().entries().front().score;
  for (;;) {
    name_n = static_cast<long>(++top);
    bool saved = false;
    games.report_score(top, kBoard, [&](bool ok) { saved = ok; });
    engine.run_frame();
    if (!saved) std::_Exit(3);
    report_saved(std::to_string(top));
  }
}

void check_leaderboard(const fs::path& data, const fs::path&, const std::vector<std::string>& reports,
                       KillTally& tally) {
  if (!reports.empty()) tally.completed = std::stol(reports.back());
  Engine engine(SceneList{{"Board", [](Engine&) {}}});
  engine.load_scene_now("Board");
  LocalGamesService games = board_service(data);
  const std::vector<LeaderboardEntry>& entries = games.board().entries();
  no_warnings(engine.log(), "Leaderboard");
  const long top = entries.empty() ? 0 : static_cast<long>(entries.front().score);
  count_found(top, floor_of(reports, tally), reports, tally);
  if (entries.size() != static_cast<std::size_t>(std::min(top, 10L))) fault("the board is short");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const long score = top - static_cast<long>(i);
    if (entries[i].score != score || entries[i].name != name_for(score)) fault("the board is torn");
  }
  // The killed life's temporary file went with the load.
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().starts_with("leaderboard.json.tmp"))
      fault("a temporary file was left: " + entry.path().filename().string());
  // The copy is written after the file, and a save is completed once both are: the copy holds the
  // last completed save or a newer one, whole.
  const FileSystem::Read copy =
      posix_file_system().read_file(data / (std::string(LocalGamesService::kFileName) + ".bak"), 1 << 20);
  if (tally.completed == 0 && copy.kind == FileSystem::Read::Kind::Absent) return;  // none completed yet
  std::string why;
  const std::optional<LeaderboardFile> backup = parse_leaderboard_file(copy.text, why);
  const long copy_top = backup && !backup->board.entries().empty() ? backup->board.entries().front().score : 0;
  if (!backup || backup->checksum != Checksum::Matches || !backup->dropped.empty() || copy_top < tally.completed ||
      copy_top > top)
    fault("the backup copy of save " + std::to_string(top) + " is not sound: " + copy.text.substr(0, 80));
}

// --- The purchase journal: each save is a package bought, granted and confirmed to the store.

// A life of the game on the store's folder, as far as the store's redelivery is done.
class ShopLife {
 public:
  explicit ShopLife(const fs::path& data, const fs::path& store_folder)
      : engine_(SceneList{{"Shop", [](Engine& e) { e.create("IAP").add<IAPController>(); }}},
                std::make_unique<StoredSettings>(data, nullptr)) {
    auto store = std::make_unique<DiskStore>(store_folder);
    store_ = store.get();
    install_purchasing(std::move(store));
    engine_.load_scene_now("Shop");
    settle();
  }
  ~ShopLife() {
    IAPController::reset_process_state();
    install_purchasing(nullptr);
  }

  // Runs frames until the store has nothing unconfirmed.
  void settle() {
    for (int frame = 0; frame < 100; ++frame) {
      engine_.run_frame();
      if (IAPController::IsInitialized() && store_->state().unconfirmed.empty()) return;
    }
    fault("the store still waits for a confirmation after 100 frames");
  }

  Engine& engine() { return engine_; }
  const DiskStore& store() const { return *store_; }

 private:
  Engine engine_;
  DiskStore* store_ = nullptr;
};

[[noreturn]] void live_purchases(const fs::path& data, const fs::path& store_folder) {
  ShopLife life(data, store_folder);
  for (;;) {
    IAPController::BuyProductID(IAPController::kbasicpackage);
    life.settle();
    report_saved("T" + std::to_string(life.store().state().approved));
  }
}

void check_purchases(const fs::path& data, const fs::path& store_folder, const std::vector<std::string>& reports,
                     KillTally& tally) {
  const DiskStore::State store = DiskStore::read(store_folder);
  const long floor = floor_of(reports, tally, "T");
  if (store.approved != floor && store.approved != floor + 1)
    fault("the store approved " + std::to_string(store.approved) + ", the last confirmed was " + std::to_string(floor));
  if (store.unconfirmed.size() > 1) fault("more than one purchase open");
  bool granted_before = false;
  {
    LineRecord log;
    StoredSettings settings(data, &log);
    no_warnings(log, "");
    const PurchaseJournal journal(settings);
    if (floor > 0 && !journal.contains("T" + std::to_string(floor)))
      fault("the confirmed purchase T" + std::to_string(floor) + " is not in the journal");
    const long points = settings.get_int(names::keys::Totallscore);
    if (points > kPackagePoints * store.approved) fault("more points than purchases: " + std::to_string(points));
    if (points < kPackagePoints * (store.approved - static_cast<long>(store.unconfirmed.size())))
      fault("a confirmed purchase's points are gone: " + std::to_string(points));
    if (!store.unconfirmed.empty()) granted_before = journal.contains(store.unconfirmed.front().transaction_id);
  }
  const long open_not_granted = static_cast<long>(store.unconfirmed.size()) - (granted_before ? 1 : 0);
  count_found(store.approved - open_not_granted, floor, reports, tally);
  tally.found = store.approved;

  // The next life is delivered what is open, and grants what the disk lacks.
  ShopLife life(data, store_folder);
  long grants = 0;
  for (const std::string& line : life.engine().log().recent()) grants += line.starts_with("ProcessPurchase: PASS");
  if (life.engine().settings().get_int(names::keys::Totallscore) != kPackagePoints * store.approved)
    fault("after the restart the points are " +
          std::to_string(life.engine().settings().get_int(names::keys::Totallscore)) + " for " +
          std::to_string(store.approved) + " purchases");
  if (!store.unconfirmed.empty()) {
    ++tally.open_purchases;
    ++(granted_before ? tally.granted_before_kill : tally.granted_on_restart);
  }
  if (grants != open_not_granted) fault("a purchase was granted twice");
  // Temporary files of the store's killed writes.
  for (const auto& entry : fs::directory_iterator(store_folder))
    if (entry.path().filename().string().starts_with("store.json.tmp")) fs::remove(entry.path());
}

}  // namespace

std::string KillTally::summary() const {
  std::string text = std::to_string(kills) + " kills over " + std::to_string(saves_reported) +
                     " completed saves; after each the disk held the last completed save (" +
                     std::to_string(at_last_report) + ") or the one under way at the kill (" +
                     std::to_string(one_newer) + "), never an older, torn or empty one; " +
                     std::to_string(before_first_save) + " kills came before a life's first save";
  if (open_purchases > 0)
    text += "; " + std::to_string(open_purchases) + " purchases open at a kill, " +
            std::to_string(granted_before_kill) + " already granted on disk, " + std::to_string(granted_on_restart) +
            " granted on restart, none twice";
  return text;
}

const std::vector<SaveKind>& save_kinds() {
  static const std::vector<SaveKind> kinds = {
      {"settings", live_settings, check_settings},
      {"leaderboard", live_leaderboard, check_leaderboard},
      {"purchases", live_purchases, check_purchases},
  };
  return kinds;
}

}  // namespace wy::test
