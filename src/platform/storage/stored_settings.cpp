/*
 * Keeps the settings in memory for the game's thread and lets one writer thread put them on disk.
 * The constructor loads the file, or its backup copy, before that thread starts. From then on
 * end_of_frame copies changed values into pending_ under the mutex, and the writer copies them on
 * to saving_ and saves with the mutex released. Failures come back through writer_report_ and are
 * logged by end_of_frame or flush. The values and dirty_ have no lock, so getters, setters and
 * end_of_frame belong on one thread.
 */
#include "platform/storage/stored_settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/line_record.hpp"

namespace wy {
namespace {

constexpr std::string_view kTemporaryPrefix = "settings.json.tmp";

std::string step(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "; ") + part;
  return out;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path folder, LineRecord* log, FileSystem& files)
    : folder_(std::move(folder)),
      file_{folder_, kFileName, kTemporaryPrefix, "settings.corrupt", "settings file", kMaxFileBytes},
      log_(log),
      files_(&files) {
  // Must come before the writer starts: loading sets the values, lock_ and last_failure_ without
  // the mutex, and may call save() itself.
  load();
  writer_ = std::thread([this] { writer_loop(); });
}

StoredSettings::~StoredSettings() {
  // A store in memory only has no writer and no folder lock, so there is nothing to stop.
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // The writer saves a snapshot still pending before it quits. Changes made since the last
  // end_of_frame were never handed over and are not written.
  writer_.join();
  // Only after the join, because the writer may take the lock itself in save() and needs it until
  // its last write is done.
  if (lock_ >= 0) files_->unlock_folder(lock_);
}

void StoredSettings::load() {
  if (const int error = files_->make_folder(folder_); error != 0) {
    last_failure_ = step("cannot make the folder", error);
    failure_logged_ = true;  // the writer's failures would only repeat this
    report("Stored settings cannot be saved in " + folder_.string() + " (" + last_failure_ + "); going on in memory");
    return;
  }
  if (const std::string in_use = take_folder_lock(); !in_use.empty())
    report("Stored settings in " + folder_.string() + " " + in_use +
           ": this game plays on a copy in memory and saves nothing");
  // Only the holder of the lock may write one.
  if (lock_ >= 0) remove_leftover_temporary_files(*files_, folder_, kTemporaryPrefix, Leftovers::All);

  Reading main = read_and_parse(*files_, file_, file_.file(), parse_settings_file);
  // The file is damaged or gone: the copy beside it holds the last save that reached the disk.
  Reading backup = main.read.sound() ? Reading{} : read_and_parse(*files_, file_, file_.backup(), parse_settings_file);
  const std::string backup_too = backup.read.absent ? "" : "; its backup copy is damaged too";
  switch (which_to_trust(main.read, backup.read)) {
    case Trust::File:
      if (main.file->checksum_left_by_older_version) return use_older_versions_save(std::move(main));
      return use(std::move(main));
    case Trust::Backup:
      return restore_backup(main, std::move(backup));
    case Trust::FileAsRead:
      return use(std::move(main), "does not match its checksum" + backup_too + ": its values are used as read");
    case Trust::Neither:
      return move_damaged_file_aside(main.read.why + backup_too);
    case Trust::Nothing:
      // With no backup copy either, as on a first start, the store begins empty without a warning.
      if (!backup.read.absent)
        report("Stored settings " + file_.file().string() + " is missing and its backup copy " +
               file_.backup().string() + " could not be read (" + backup.read.why + "); starting from defaults");
      return;
  }
}

// The values must be in place before keep_damaged_copy, which saves values_ over the file. Bad
// values join any damage already named, so both end up in one warning.
void StoredSettings::use(Reading reading, std::string damage) {
  values_.values = std::move(reading.file->values);
  other_sections_ = std::move(reading.file->other_sections);
  if (!reading.file->dropped.empty())
    damage += (damage.empty() ? "" : ", ") + std::string("held bad values, left out: ") + joined(reading.file->dropped);
  if (!damage.empty()) keep_damaged_copy(reading.read.text, damage);
}

// Its values are newer than its copy's; saved again, both get a checksum of their own.
void StoredSettings::use_older_versions_save(Reading reading) {
  const std::string head = "Stored settings " + file_.file().string() +
                           " were saved by an older version of the game, which kept the checksum of the save "
                           "before it: its values are used";
  use(std::move(reading));
  if (read_only_) return report(head);
  const std::string failure = save(values_.values);
  report(head + (failure.empty() ? " and saved again" : "; they cannot be saved again (" + failure + ")"));
}

void StoredSettings::restore_backup(const Reading& main, Reading backup) {
  const std::string head = "Stored settings " + file_.file().string() +
                           (main.read.absent ? " is missing" : " could not be read (" + main.read.why + ")") +
                           "; loaded its backup copy " + file_.backup().string();
  values_.values = std::move(backup.file->values);
  other_sections_ = std::move(backup.file->other_sections);
  if (read_only_) return report(head + "; the files stay as they are for the game that holds the folder");
  // The damaged file is moved first, since the save below puts a new file under its name.
  const std::string aside = main.read.absent ? "" : "; the damaged file " + move_aside(*files_, file_);
  const std::string failure = save(values_.values);
  report(head + aside + (failure.empty() ? "" : "; it cannot be saved in its place (" + failure + ")"));
}

std::string StoredSettings::take_folder_lock() {
  int handle = -1;
  const int error = files_->lock_folder(folder_, handle);
  if (error == 0) {
    lock_ = handle;
    return "";
  }
  // lock_ stays -1 here, so save() tries for the lock again each time.
  if (error != EWOULDBLOCK) return "";  // a file system without locks: saves go on unguarded
  // Never cleared again: a store that found the folder taken stays read-only until it is
  // destroyed. It is atomic because the writer can get here through save() while the game's thread
  // reads it.
  read_only_ = true;
  return "are in use by another game";
}

// The file holds nothing usable: it goes aside whole, and the game starts from defaults.
void StoredSettings::move_damaged_file_aside(const std::string& why) {
  const std::string head = "Stored settings " + file_.file().string() + " could not be read (" + why + "); ";
  if (read_only_) return report(head + "it stays for the game that holds the folder; starting from defaults");
  report(head + move_aside(*files_, file_) + "; starting from defaults");
}

// Some values were bad: a copy of the file as it was goes beside it, and the good values
// replace it at once, so the next start finds them even if this one saves nothing.
void StoredSettings::keep_damaged_copy(const std::string& text, const std::string& damage) {
  const std::string head = "Stored settings " + file_.file().string() + " " + damage + "; ";
  if (read_only_) return report(head + "the file stays as it is for the game that holds the folder");
  std::filesystem::path aside;
  if (const int error = copy_aside(*files_, file_, text, aside); error != 0) {
    // Without a copy the file stays untouched until a frame changes a value.
    return report(head + "the damaged file cannot be copied (" + std::strerror(error) + ") and stays as it is");
  }
  const std::string failure = save(values_.values);
  report(head + "the damaged file is kept as " + aside.string() +
         (failure.empty() ? "" : "; the good values cannot be saved (" + failure + ")"));
}

// The pointer leads into the map itself, so use it only until its key is deleted; a later set of
// the same key changes what it points to.
const StoredSettings::Value* StoredSettings::find(std::string_view key) const {
  const auto it = values_.values.find(key);
  return it == values_.values.end() ? nullptr : &it->second;
}

// A key that holds a string reads as 0, just like a missing one; nothing is converted.
int StoredSettings::get_int(std::string_view key) const {
  const Value* v = find(key);
  const int* i = v != nullptr ? std::get_if<int>(v) : nullptr;
  return i != nullptr ? *i : 0;
}

std::string StoredSettings::get_string(std::string_view key) const {
  const Value* v = find(key);
  const std::string* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
  return s != nullptr ? *s : std::string();
}

void StoredSettings::set_int(std::string_view key, int value) {
  const Value* old = find(key);
  // The comparison covers the type too: int 7 over the string "7" is a change and gets saved.
  if (old != nullptr && *old == Value(value)) return;
  values_.slot(key) = value;
  dirty_ = true;
}

void StoredSettings::set_string(std::string_view key, std::string_view value) {
  const Value* old = find(key);
  if (old != nullptr && std::holds_alternative<std::string>(*old) && std::get<std::string>(*old) == value) return;
  Value& slot = values_.slot(key);
  // A string already there is overwritten in place and can reuse its buffer; a new key or a former
  // int has to become a string first.
  if (auto* text = std::get_if<std::string>(&slot))
    text->assign(value);
  else
    slot.emplace<std::string>(value);
  dirty_ = true;
}

void StoredSettings::delete_key(std::string_view key) {
  // Deleting a key that is not there causes no save.
  if (values_.erase(key)) dirty_ = true;
}

void StoredSettings::end_of_frame() {
  // Comes before the dirty_ test, so a failed save is logged even if no later frame changes a
  // value.
  drain_writer_report();
  if (!dirty_) return;
  dirty_ = false;
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    if (read_only_) {
      unsaved_changes_ = true;
      return;
    }
    // Replaces a snapshot the writer has not taken yet. If three frames change values during one
    // slow save, only the third one's snapshot is written next.
    pending_.assign(values_.values);
    has_pending_ = true;
  }
  wake_.notify_one();
}

void StoredSettings::flush() {
  {
    std::unique_lock lock(mutex_);
    // Both flags are needed: has_pending_ drops when the writer takes the snapshot, while the
    // write is still running. Changes not yet passed on by end_of_frame are not waited for.
    idle_.wait(lock, [this] { return !has_pending_ && !writing_; });
  }
  drain_writer_report();
}

std::string StoredSettings::save_problem() const {
  std::lock_guard lock(mutex_);
  // A read-only store is a problem only once a change has been lost to it.
  if (read_only_ && unsaved_changes_) return "another game holds the folder " + folder_.string();
  return last_failure_;
}

void StoredSettings::writer_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return has_pending_ || stopping_; });
    if (!has_pending_) return;  // stopping with nothing left to write
    // A copy of its own lets the writer save without the mutex, while end_of_frame refills
    // pending_.
    saving_.assign(pending_.values);
    has_pending_ = false;
    // Set under the same lock that cleared has_pending_, so flush() cannot see both false before
    // the save is done.
    writing_ = true;
    lock.unlock();
    const std::string failure = save(saving_.values);
    lock.lock();
    writing_ = false;
    last_failure_ = failure;
    if (failure.empty()) {
      failure_logged_ = false;
    } else if (!failure_logged_) {
      // One warning per run of failures: fail, fail, success, fail gives two, for the first and
      // the last.
      failure_logged_ = true;
      writer_report_ =
          "Stored settings cannot be saved in " + folder_.string() + " (" + failure + "); going on in memory";
    }
    idle_.notify_all();
  }
}

// Runs on the constructing thread during load() and afterwards only on the writer, so
// other_sections_, lock_ and temp_serial_ need no mutex.
std::string StoredSettings::save(const Values& snapshot) {
  const std::string text = settings_file_text(snapshot, other_sections_);
  if (text.size() > kMaxFileBytes)
    return "the settings would take " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(kMaxFileBytes) + " a settings file may hold";
  // Tried at every save, so a folder that could not be made at the start can still appear later.
  if (const int error = files_->make_folder(folder_); error != 0) return step("cannot make the folder", error);
  // The folder may have been made only now.
  if (lock_ < 0 && !take_folder_lock().empty()) return "another game holds the folder";

  return save_backed_up(*files_, file_, text, temp_serial_);
}

void StoredSettings::report(const std::string& line) {
  if (log_ != nullptr)
    log_->warn(line);
  else
    std::fprintf(stderr, "wreckyard: %s\n", line.c_str());
}

void StoredSettings::drain_writer_report() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    // Takes the line and leaves an empty one, so it is logged once, and outside the mutex so that
    // logging does not hold up the writer.
    line.swap(writer_report_);
  }
  if (!line.empty()) report(line);
}

}  // namespace wy
