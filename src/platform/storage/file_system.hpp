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

}  // namespace wy
