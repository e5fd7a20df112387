#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wy {

// The file system as the stored settings reach it: small steps, each returning 0 or an errno
// value, behind an interface so a test can watch their order and make any one of them fail.
class FileSystem {
 public:
  using Path = std::filesystem::path;

  virtual ~FileSystem() = default;

  // The folder and its parents; ENOTDIR when the path or a parent is not a folder.
  virtual int make_folder(const Path& folder) = 0;
  // Takes an advisory lock on the folder, held until unlock_folder; EWOULDBLOCK when another
  // holder has it, in this process or another.
  virtual int lock_folder(const Path& folder, int& handle) = 0;
  virtual void unlock_folder(int handle) = 0;
  virtual int list_folder(const Path& folder, std::vector<std::string>& names) = 0;

  // Opens a file that must not exist yet (a symlink in its place counts as existing).
  virtual int create_new(const Path& file, int& fd) = 0;
  virtual int write(int fd, std::string_view data) = 0;  // all of it
  virtual int sync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const Path& from, const Path& to) = 0;
  // Renames only when nothing is at to: EEXIST otherwise.
  virtual int rename_new(const Path& from, const Path& to) = 0;
  virtual int sync_folder(const Path& folder) = 0;
  virtual int remove(const Path& file) = 0;

  // Reads a regular file of at most max_bytes: its type and size are checked before any read,
  // so a FIFO or a device never blocks and a huge or growing file never fills memory.
  struct Read {
    enum class Kind { Text, Absent, NotRegular, TooBig, Failed } kind = Kind::Absent;
    std::string text;          // Kind::Text
    std::string what;          // NotRegular: what it is ("a FIFO"); Failed: the error
    std::uintmax_t bytes = 0;  // TooBig: its size
  };
  virtual Read read_file(const Path& file, std::size_t max_bytes) = 0;
};

// The real one, on POSIX calls.
FileSystem& posix_file_system();

// Why a read of a file that may hold max_bytes cannot be taken as its text ("it is a FIFO, not a
// regular file"), or "" for text and for no file at all. holder names such a file in the
// message: "a settings file".
std::string unusable_read(const FileSystem::Read& read, std::size_t max_bytes, std::string_view holder);

// A file that is only ever replaced whole, durably.
struct DurableFile {
  FileSystem::Path folder;
  std::string name;
  std::string_view temporary_prefix;  // temporary files are PREFIX-PID-N beside it
  std::string_view what;              // for messages: "settings file"
};

// Writes a fresh temporary file made exclusively beside the file, syncs and closes it, renames it
// over the file and syncs the folder, so a kill at any moment leaves the old file or the new one.
// "" when it worked, else the step that failed and why; a half-written temporary file is removed.
// serial numbers the temporary files of one writer.
std::string replace_file_durably(FileSystem& files, const DurableFile& file, std::string_view text, unsigned& serial);

// Removes the temporary files PREFIX… that killed writers left in folder. Every one, for the
// holder of a lock on the folder; otherwise only those whose writer (PREFIX-PID-N) has ended or
// had this process's id, as one killed before it must have, since another game may be writing.
enum class Leftovers { All, OfEndedWriters };
void remove_leftover_temporary_files(FileSystem& files, const FileSystem::Path& folder, std::string_view prefix,
                                     Leftovers which);

}  // namespace wy
