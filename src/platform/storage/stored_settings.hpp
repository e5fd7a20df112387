#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace wy {

class LineRecord;

// The persistent key/value store of ints and strings. Reads come from memory (absent keys read
// 0 or ""); a frame that changed a value hands a snapshot to the store's writer thread at its
// end, which replaces the file atomically and durably (temporary file, fsync, rename, fsync of
// the folder), so a kill at any moment leaves the old or the new file. An unreadable file is
// moved aside and the game starts from defaults; an unwritable folder is logged once and the
// values live on in memory.
class StoredSettings {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // In memory only: nothing is read or written.
  StoredSettings() = default;
  // Backed by settings.json in folder; log receives the diagnostics (may be null).
  StoredSettings(std::filesystem::path folder, LineRecord* log);
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;
  ~StoredSettings();

  int get_int(std::string_view key) const;
  std::string get_string(std::string_view key) const;
  const Value* find(std::string_view key) const;
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string_view value);
  void delete_key(std::string_view key);
  const Values& values() const { return values_; }

  // Called at the end of every frame: saves when the frame changed anything.
  void end_of_frame();
  // Blocks until everything handed over has been written (shutdown, tests).
  void flush();

  static constexpr const char* kFileName = "settings.json";
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void load();
  void writer_loop();
  bool write_file(const Values& snapshot);
  void report(const std::string& line);
  void drain_writer_report();

  std::filesystem::path folder_;
  LineRecord* log_ = nullptr;
  Values values_;
  bool dirty_ = false;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Values> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool failure_logged_ = false;
  std::string writer_report_;  // a failure seen by the writer, logged on the main thread
  std::thread writer_;
};

}  // namespace wy
