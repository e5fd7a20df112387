#include "platform/storage/backed_up_file.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace wy {
namespace {

FileSystem::Path aside_name(const BackedUpFile& file, int n) {
  const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  return file.folder / (std::string(file.aside_stem) + "-" + std::to_string(stamp) +
                        (n > 1 ? "-" + std::to_string(n) : "") + ".json");
}

}  // namespace

FileReading read_backed_up(FileSystem& files, const BackedUpFile& file, const FileSystem::Path& path) {
  FileReading reading;
  FileSystem::Read read = files.read_file(path, file.max_bytes);
  if (read.kind == FileSystem::Read::Kind::Absent) return reading;
  reading.absent = false;
  reading.why = unusable_read(read, file.max_bytes, "a " + std::string(file.what));
  reading.text = std::move(read.text);
  return reading;
}

Trust which_to_trust(const FileReading& file, const FileReading& backup) {
  if (file.sound()) return Trust::File;
  // The copy holds the last save that reached the disk; one with bad values left out would
  // lose them when it replaces the file, so the file's own reading is better then.
  if (backup.sound() && backup.whole) return Trust::Backup;
  if (file.absent) return Trust::Nothing;
  return file.parsed ? Trust::FileAsRead : Trust::Neither;
}

std::string save_backed_up(FileSystem& files, const BackedUpFile& file, std::string_view text, unsigned& serial) {
  if (std::string failure =
          replace_file_durably(files, {file.folder, file.name, file.temporary_prefix, file.what}, text, serial);
      !failure.empty())
    return failure;
  // A kill in between leaves the file newer than its copy, which is read only when the file
  // cannot be.
  if (std::string failure = replace_file_durably(
          files, {file.folder, file.backup().filename().string(), file.temporary_prefix, "backup copy"}, text, serial);
      !failure.empty())
    return "the backup copy: " + failure;
  return "";
}

std::string move_aside(FileSystem& files, const BackedUpFile& file) {
  FileSystem::Path aside;
  int error = EEXIST;
  // A second damaged file within the same second gets a number.
  for (int n = 1; error == EEXIST && n < 1000; ++n) error = files.rename_new(file.file(), aside = aside_name(file, n));
  return "moved aside to " + (error != 0 ? "nowhere: " + std::string(std::strerror(error)) : aside.string());
}

int copy_aside(FileSystem& files, const BackedUpFile& file, std::string_view text, FileSystem::Path& aside) {
  int fd = -1;
  int error = EEXIST;
  for (int n = 1; error == EEXIST && n < 1000; ++n) error = files.create_new(aside = aside_name(file, n), fd);
  if (error != 0) return error;
  error = files.write(fd, text);
  if (error == 0) error = files.sync(fd);
  if (const int closed = files.close(fd); error == 0) error = closed;
  if (error != 0) files.remove(aside);
  return error;
}

}  // namespace wy
