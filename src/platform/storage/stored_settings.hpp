#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/storage/backed_up_file.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/storage/kept_values.hpp"
#include "platform/storage/settings_file.hpp"

namespace wy {

class LineRecord;

// The persistent key/value store of ints and strings. Reads come from memory (absent keys read
// 0 or ""); a frame that changed a value hands a snapshot to the store's writer thread at its
// end, which writes a fresh temporary file, syncs it, renames it over settings.json and syncs
// the folder, so a kill at any moment leaves the old or the new file; then the same for a backup
// copy beside it. The store locks its folder: a second game on the same folder plays on a copy
// in memory and writes nothing. A damaged file (one that does not parse or does not match its
// checksum) is replaced by its backup copy; without one it loses only its bad values (the
// original is kept beside it); problems are logged as warnings.
class StoredSettings {
 public:
  using Value = SettingValue;
  using Values = SettingValues;

  // In memory only: nothing is read or written.
  StoredSettings() = default;
  // Backed by settings.json in folder; log receives the warnings (stderr when null).
  StoredSettings(std::filesystem::path folder, LineRecord* log, FileSystem& files = posix_file_system());
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;
  ~StoredSettings();

  int get_int(std::string_view key) const;
  std::string get_string(std::string_view key) const;
  const Value* find(std::string_view key) const;
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string_view value);
  void delete_key(std::string_view key);
  const Values& values() const { return values_.values; }

  // Called at the end of every frame: saves when the frame changed anything.
  void end_of_frame();
  // Blocks until everything handed over has been written (shutdown, tests).
  void flush();

  // Why saves do not reach the disk, "" while they do (and for a store in memory by design):
  // the last save's failure, or another game holding the folder. Call after flush().
  std::string save_problem() const;

  static constexpr const char* kFileName = "settings.json";
  // The same text, written after each save that reached the file; read when the file is damaged.
  static constexpr const char* kBackupName = "settings.json.bak";
  // Far above what the game stores; a bigger file is damage, not settings.
  static constexpr std::size_t kMaxFileBytes = 4 << 20;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  using Reading = ParsedReading<SettingsFile>;
  void load();
  // damage: what is wrong with it besides its bad values, "" when nothing.
  void use(Reading reading, std::string damage = "");
  void restore_backup(const Reading& main, Reading backup);
  void use_older_versions_save(Reading reading);
  // "" when taken or not to be had; the reason when another game holds the folder.
  std::string take_folder_lock();
  void keep_damaged_copy(const std::string& text, const std::string& damage);
  void move_damaged_file_aside(const std::string& why);
  void writer_loop();
  // The durable replace; "" when it worked, else the step that failed and why.
  std::string save(const Values& snapshot);
  void report(const std::string& line);
  void drain_writer_report();

  std::filesystem::path folder_;
  BackedUpFile file_;
  LineRecord* log_ = nullptr;
  FileSystem* files_ = nullptr;
  KeptValues values_;
  std::string other_sections_;  // what a newer version wrote, written back as it was
  bool dirty_ = false;
  int lock_ = -1;                       // the folder lock, once taken (writer thread after start-up)
  unsigned temp_serial_ = 0;            // names each temporary file afresh
  std::atomic<bool> read_only_{false};  // another game holds the folder

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  KeptValues pending_;  // the latest snapshot for the writer, kept between saves with its nodes
  bool has_pending_ = false;
  KeptValues saving_;  // the writer's own copy of what it writes
  bool writing_ = false;
  bool stopping_ = false;
  bool failure_logged_ = false;
  bool unsaved_changes_ = false;  // changes a read-only store could not save
  std::string last_failure_;      // of the latest save, "" when it worked
  std::string writer_report_;     // a failure seen by the writer, logged on the main thread
  std::thread writer_;
};

}  // namespace wy
