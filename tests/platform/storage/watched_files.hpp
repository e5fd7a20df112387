#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/file_system.hpp"

namespace wy::test {

// The real file system, with a record of the steps a save takes ("sync temp", "rename temp
// settings.json") and one step that fails with a chosen error.
class WatchedFiles final : public FileSystem {
 public:
  std::vector<std::string> steps;
  std::string failing;  // a step as recorded, "" for none
  int passes = 0;       // the times it works before it fails
  int error = 0;

  int make_folder(const Path& folder) override { return real_.make_folder(folder); }
  int lock_folder(const Path& folder, int& handle) override { return real_.lock_folder(folder, handle); }
  void unlock_folder(int handle) override { real_.unlock_folder(handle); }
  int list_folder(const Path& folder, std::vector<std::string>& names) override {
    return real_.list_folder(folder, names);
  }
  int create_new(const Path& file, int& fd) override {
    if (const int e = step("create " + name(file))) return e;
    const int e = real_.create_new(file, fd);
    if (e == 0) open_[fd] = name(file);
    return e;
  }
  int write(int fd, std::string_view data) override {
    if (const int e = step("write " + open_[fd])) return e;
    return real_.write(fd, data);
  }
  int sync(int fd) override {
    if (const int e = step("sync " + open_[fd])) return e;
    return real_.sync(fd);
  }
  int close(int fd) override {
    const int e = step("close " + open_[fd]);
    real_.close(fd);  // the descriptor is gone whatever close reports
    return e;
  }
  int rename(const Path& from, const Path& to) override {
    if (const int e = step("rename " + name(from) + " " + name(to))) return e;
    return real_.rename(from, to);
  }
  int rename_new(const Path& from, const Path& to) override { return real_.rename_new(from, to); }
  int sync_folder(const Path& folder) override {
    if (const int e = step("sync folder")) return e;
    return real_.sync_folder(folder);
  }
  int remove(const Path& file) override {
    step("remove " + name(file));
    return real_.remove(file);
  }
  Read read_file(const Path& file, std::size_t max_bytes) override { return real_.read_file(file, max_bytes); }

 private:
  // Each save's temporary file (NAME.tmp-PID-N) has a fresh name; the record calls it "temp".
  static std::string name(const Path& file) {
    const std::string n = file.filename().string();
    return n.find(".tmp-") != std::string::npos ? "temp" : n;
  }
  int step(std::string what) {
    steps.push_back(what);
    if (what != failing) return 0;
    return passes-- > 0 ? 0 : error;
  }

  FileSystem& real_ = posix_file_system();
  std::map<int, std::string> open_;
};

}  // namespace wy::test
