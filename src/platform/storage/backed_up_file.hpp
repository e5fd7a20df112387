#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_checksum.hpp"
#include "platform/storage/file_system.hpp"

namespace wy {

// A file of ours (the stored settings, the local leaderboard) that is replaced whole and
// durably, with a backup copy NAME.bak beside it that gets the same text after each save. A
// damaged one is kept beside them as STEM-<epoch>[-n].json, never over an earlier one.
struct BackedUpFile {
  FileSystem::Path folder;
  std::string name;                   // "settings.json"
  std::string_view temporary_prefix;  // "settings.json.tmp"
  std::string_view aside_stem;        // "settings.corrupt"
  std::string_view what;              // for messages: "settings file"
  std::size_t max_bytes = 0;          // a bigger file is damage

  FileSystem::Path file() const { return folder / name; }
  FileSystem::Path backup() const { return folder / (name + ".bak"); }
};

// One of the two as read: absent, unusable (why says so) or text, which the format's parser
// then judges: parsed, its checksum, whole (no bad value left out), and why when it failed.
struct FileReading {
  bool absent = true;
  std::string text;
  std::string why;
  bool parsed = false;
  Checksum checksum = Checksum::Absent;
  bool whole = true;

  bool sound() const { return parsed && checksum != Checksum::Differs; }
};
FileReading read_backed_up(FileSystem& files, const BackedUpFile& file, const FileSystem::Path& path);

// One of the two, read and given to its format's parser, which returns a Format holding its
// checksum and the bad values it left out (dropped), or nothing with why set.
template <class Format>
struct ParsedReading {
  FileReading read;
  std::optional<Format> file;
};
template <class Format>
ParsedReading<Format> read_and_parse(FileSystem& files, const BackedUpFile& file, const FileSystem::Path& path,
                                     std::optional<Format> (*parse)(const std::string& text, std::string& why)) {
  ParsedReading<Format> reading{read_backed_up(files, file, path), std::nullopt};
  FileReading& read = reading.read;
  if (read.absent || !read.why.empty()) return reading;
  reading.file = parse(read.text, read.why);
  read.parsed = reading.file.has_value();
  if (!read.parsed) return reading;
  read.checksum = reading.file->checksum;
  read.whole = reading.file->dropped.empty();
  if (read.checksum == Checksum::Differs)
    read.why = "it does not match its checksum: a byte changed after it was saved";
  return reading;
}

// What to load, from the file as read and its copy.
enum class Trust {
  File,        // it is sound (its bad values left out)
  Backup,      // it is damaged or gone and its copy is whole and sound
  FileAsRead,  // it parses but does not match its checksum, and no copy is sound: the best there is
  Neither,     // it holds nothing usable and no copy is sound: start empty
  Nothing,     // it is not there and no copy is sound: start empty
};
Trust which_to_trust(const FileReading& file, const FileReading& backup);

// The file, then its copy, durably; "" when both were written, else the step that failed
// ("the backup copy: …" when only the copy failed).
std::string save_backed_up(FileSystem& files, const BackedUpFile& file, std::string_view text, unsigned& serial);

// Renames the damaged file aside and says where it went ("moved aside to …").
std::string move_aside(FileSystem& files, const BackedUpFile& file);
// Writes a synced copy of the damaged text aside: 0 and where, or the error (nothing left behind).
int copy_aside(FileSystem& files, const BackedUpFile& file, std::string_view text, FileSystem::Path& aside);

}  // namespace wy
