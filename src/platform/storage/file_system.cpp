/*
 * Puts the FileSystem steps on POSIX calls and builds the durable replacement of a file from them.
 * replace_file_durably goes through the interface in a fixed order: create a temporary file,
 * write, sync, close, rename over the target, sync the folder. read_file sorts what it finds into
 * a Read kind, which unusable_read turns into a message. remove_leftover_temporary_files clears
 * what unfinished replacements left, reading the writer's process id from the names that
 * replace_file_durably gives.
 */
#include "platform/storage/file_system.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace wy {
namespace {

// Wrap it directly around the system call, before anything else can change errno.
int error_of(int result) { return result == 0 ? 0 : errno; }

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

class PosixFileSystem final : public FileSystem {
 public:
  int make_folder(const Path& folder) override {
    if (folder.empty()) return ENOENT;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    // Parents first: for a/b/c with only a present, the call for a/b makes b, then this one makes
    // c. The root is its own parent, and the comparison stops the recursion there.
    if (folder.has_parent_path() && folder.parent_path() != folder)
      if (const int e = make_folder(folder.parent_path()); e != 0) return e;
    if (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) return 0;  // EEXIST: made meanwhile
    return errno;
  }

  int lock_folder(const Path& folder, int& handle) override {
    handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return errno;
    // The lock belongs to this opening of the folder, so a second lock_folder in the same process
    // is refused too; LOCK_NB makes it return instead of waiting.
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) return 0;
    // Saved before close, which may overwrite errno.
    const int e = errno == EAGAIN ? EWOULDBLOCK : errno;
    ::close(handle);
    handle = -1;
    return e;
  }

  void unlock_folder(int handle) override { ::close(handle); }  // closing drops the lock

  int list_folder(const Path& folder, std::vector<std::string>& names) override {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      names.push_back(entry.path().filename().string());
    return ec.value();
  }

  int create_new(const Path& file, int& fd) override {
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd < 0 ? errno : 0;
  }

  int write(int fd, std::string_view data) override {
    while (!data.empty()) {
      const ssize_t n = ::write(fd, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A write may take only part of the data: of 10 bytes with 4 taken, the next round sends the
      // other 6.
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }

  int sync(int fd) override { return error_of(::fsync(fd)); }
  int close(int fd) override { return error_of(::close(fd)); }
  int rename(const Path& from, const Path& to) override { return error_of(::rename(from.c_str(), to.c_str())); }

  int rename_new(const Path& from, const Path& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: check, then rename (the folder lock keeps others out).
    struct stat st {};
    // lstat also sees a dangling symlink, which stat would report as absent.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return rename(from, to);
  }

  int sync_folder(const Path& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int e = error_of(::fsync(fd));
    ::close(fd);
    return e;
  }

  int remove(const Path& file) override { return error_of(::unlink(file.c_str())); }

  Read read_file(const Path& file, std::size_t max_bytes) override {
    Read read;
    // O_NONBLOCK: opening a FIFO with no writer would wait for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return read;
      read.kind = Read::Kind::Failed;
      read.what = std::strerror(errno);
      return read;
    }
    struct stat st {};
    // Asked of the open descriptor, so type and size are those of the file that is read, even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
      read.kind = Read::Kind::Failed;
      read.what = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
      read.kind = Read::Kind::NotRegular;
      read.what = kind_of(st.st_mode);
    } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
      read.kind = Read::Kind::TooBig;
      read.bytes = static_cast<std::uintmax_t>(st.st_size);
    } else {
      read.kind = Read::Kind::Text;
      read_text(fd, max_bytes, read);
    }
    ::close(fd);
    return read;
  }

 private:
  // Reads to the end, but stops one byte past the limit: a file that grew after fstat.
  static void read_text(int fd, std::size_t max_bytes, Read& read) {
    std::string& text = read.text;
    std::size_t used = 0;
    for (;;) {
      // Doubles from 4096 up to one byte past the limit: for 10000 that is 4096, 8192, 10001. used
      // is at most max_bytes here, so there is room for at least one byte and a read of 0 means
      // the end of the file.
      if (used == text.size()) text.resize(std::min(max_bytes + 1, std::max<std::size_t>(4096, used * 2)));
      const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read.kind = Read::Kind::Failed;
        read.what = std::strerror(errno);
        text.clear();
        return;
      }
      used += static_cast<std::size_t>(n);
      if (n == 0 || used > max_bytes) break;
    }
    text.resize(used);
    if (used > max_bytes) {
      read.kind = Read::Kind::TooBig;
      read.bytes = used;
      text.clear();
    }
  }
};

}  // namespace

std::string unusable_read(const FileSystem::Read& read, std::size_t max_bytes, std::string_view holder) {
  using Kind = FileSystem::Read::Kind;
  switch (read.kind) {
    case Kind::NotRegular:
      return "it is " + read.what + ", not a regular file";
    // With 2000 bytes, a limit of 1000 and the holder "a settings file": it holds 2000 bytes, more
    // than the 1000 a settings file may hold.
    case Kind::TooBig:
      return "it holds " + std::to_string(read.bytes) + " bytes, more than the " + std::to_string(max_bytes) + " " +
             std::string(holder) + " may hold";
    case Kind::Failed:
      return read.what;
    case Kind::Absent:
    case Kind::Text:
      break;
  }
  return "";
}

FileSystem& posix_file_system() {
  static PosixFileSystem files;
  return files;
}

std::string replace_file_durably(FileSystem& files, const DurableFile& file, std::string_view text, unsigned& serial) {
  auto step = [](const std::string& what, int error) { return what + ": " + std::strerror(error); };
  const auto target = file.folder / file.name;
  FileSystem::Path temp;
  int fd = -1;
  int error = EEXIST;
  // Only a taken name is tried again. serial moves on with each try and stays moved for the
  // caller's next save; the process id keeps the names of two running processes apart.
  for (int tries = 0; error == EEXIST && tries < 100; ++tries) {
    temp = file.folder /
           (std::string(file.temporary_prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    error = files.create_new(temp, fd);
  }
  if (error != 0) return step("cannot create the temporary file", error);
  std::string failed;
  // Synced before the rename, or a power cut could leave the target's name on a file whose text
  // never reached the disk.
  if ((error = files.write(fd, text)) != 0)
    failed = step("cannot write the temporary file", error);
  else if ((error = files.sync(fd)) != 0)
    failed = step("cannot sync the temporary file", error);
  // Closed whatever came before, so the descriptor does not leak; the first failure is the one
  // reported.
  if ((error = files.close(fd)) != 0 && failed.empty()) failed = step("cannot close the temporary file", error);
  if (failed.empty() && (error = files.rename(temp, target)) != 0)
    failed = step("cannot replace the " + std::string(file.what), error);
  if (!failed.empty()) {
    files.remove(temp);  // a half-saved copy helps nobody
    return failed;
  }
  // The new file is in place; without this sync a power cut could still bring back the old.
  if ((error = files.sync_folder(file.folder)) != 0) return step("cannot sync the folder", error);
  return "";
}

namespace {

// Whether the writer named in a temporary file's -PID-N tail may still be writing it.
bool writer_may_live(std::string_view tail) {
  if (!tail.starts_with('-')) return false;  // not a name we make
  tail.remove_prefix(1);
  int pid = 0;
  // The number ends at the next dash: -412-3 gives 412.
  const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), pid);
  // 0 and negative ids are refused because kill would take them as process groups.
  if (error != std::errc() || end == tail.data() || pid <= 0) return false;
  if (pid == ::getpid()) return false;  // this process writes nothing while it clears
  // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does, but may
  // not be signalled from here.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

void remove_leftover_temporary_files(FileSystem& files, const FileSystem::Path& folder, std::string_view prefix,
                                     Leftovers which) {
  std::vector<std::string> names;
  files.list_folder(folder, names);
  for (const std::string& name : names) {
    if (!name.starts_with(prefix)) continue;
    // A name without a readable process id after the prefix counts as left over, so nothing else
    // kept in the folder may start with the prefix.
    if (which == Leftovers::OfEndedWriters && writer_may_live(std::string_view(name).substr(prefix.size()))) continue;
    files.remove(folder / name);
  }
}

}  // namespace wy
