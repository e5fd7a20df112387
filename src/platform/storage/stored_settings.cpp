#include "platform/storage/stored_settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/line_record.hpp"

namespace wy {
namespace {

using nlohmann::json;

// File layout: {"ints": {key: n}, "strings": {key: "text"}}.
std::string serialise(const StoredSettings::Values& values) {
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      ints[key] = *i;
    else
      strings[key] = std::get<std::string>(value);
  }
  return json{{"ints", ints}, {"strings", strings}}.dump(1, '\t', false, json::error_handler_t::replace);
}

StoredSettings::Values parse(const std::string& text) {
  const json doc = json::parse(text);
  if (!doc.is_object()) throw std::runtime_error("not a JSON object");
  for (const char* section : {"ints", "strings"})
    if (doc.contains(section) && !doc.at(section).is_object())
      throw std::runtime_error(std::string("'") + section + "' is not an object");
  StoredSettings::Values values;
  if (doc.contains("ints")) {
    for (const auto& [key, value] : doc.at("ints").items()) {
      if (!value.is_number_integer()) throw std::runtime_error("int setting '" + key + "' is not an integer");
      const auto n = value.get<std::int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("int setting '" + key + "' is out of range");
      values[key] = static_cast<int>(n);
    }
  }
  if (doc.contains("strings")) {
    for (const auto& [key, value] : doc.at("strings").items()) {
      if (!value.is_string()) throw std::runtime_error("string setting '" + key + "' is not a string");
      values[key] = value.get<std::string>();
    }
  }
  return values;
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path folder, LineRecord* log) : folder_(std::move(folder)), log_(log) {
  load();
  writer_ = std::thread([this] { writer_loop(); });
}

StoredSettings::~StoredSettings() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void StoredSettings::load() {
  const auto path = folder_ / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    if (!in.good() && !in.eof()) throw std::runtime_error("cannot be read");
    values_ = parse(text.str());
  } catch (const std::exception& error) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    // Never over an earlier damaged copy: a second one within the same second gets a number.
    auto aside = folder_ / ("settings.corrupt-" + std::to_string(stamp) + ".json");
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
      aside = folder_ / ("settings.corrupt-" + std::to_string(stamp) + "-" + std::to_string(n) + ".json");
    std::filesystem::rename(path, aside, ec);
    report("Stored settings " + path.string() + " could not be read (" + error.what() + "); moved aside to " +
           (ec ? std::string("nowhere: ") + ec.message() : aside.string()) + "; starting from defaults");
    values_.clear();
  }
}

const StoredSettings::Value* StoredSettings::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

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
  if (old != nullptr && *old == Value(value)) return;
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void StoredSettings::set_string(std::string_view key, std::string_view value) {
  const Value* old = find(key);
  if (old != nullptr && std::holds_alternative<std::string>(*old) && std::get<std::string>(*old) == value) return;
  values_.insert_or_assign(std::string(key), std::string(value));
  dirty_ = true;
}

void StoredSettings::delete_key(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void StoredSettings::end_of_frame() {
  drain_writer_report();
  if (!dirty_) return;
  dirty_ = false;
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    pending_ = values_;
  }
  wake_.notify_one();
}

void StoredSettings::flush() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
  }
  drain_writer_report();
}

void StoredSettings::writer_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    Values snapshot = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    const bool ok = write_file(snapshot);
    lock.lock();
    writing_ = false;
    if (ok) failure_logged_ = false;
    idle_.notify_all();
  }
}

bool StoredSettings::write_file(const Values& snapshot) {
  const auto target = folder_ / kFileName;
  const auto temp = folder_ / (std::string(kFileName) + ".tmp");
  const std::string data = serialise(snapshot);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const char* failed = nullptr;
  int error = 0;  // errno of the step that failed, before later calls change it
  auto fail = [&](const char* what) {
    failed = what;
    error = errno;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail("cannot create the temporary file");
  } else {
    if (!write_all(fd, data)) fail("cannot write the temporary file");
    if (failed == nullptr && ::fsync(fd) != 0) fail("cannot sync the temporary file");
    ::close(fd);
    if (failed == nullptr && ::rename(temp.c_str(), target.c_str()) != 0) fail("cannot replace the settings file");
    if (failed == nullptr) {
      const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    } else {
      ::unlink(temp.c_str());  // a half-saved copy helps nobody
    }
  }
  if (failed == nullptr) return true;
  const std::string reason = std::string(failed) + ": " + std::strerror(error);
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    first = !failure_logged_;
    failure_logged_ = true;
  }
  if (first) {
    std::lock_guard lock(mutex_);
    writer_report_ = "Stored settings cannot be saved in " + folder_.string() + " (" + reason + "); going on in memory";
  }
  return false;
}

void StoredSettings::report(const std::string& line) {
  if (log_ != nullptr)
    log_->write(line);
  else
    std::fprintf(stderr, "wreckyard: %s\n", line.c_str());
}

void StoredSettings::drain_writer_report() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    line.swap(writer_report_);
  }
  if (!line.empty()) report(line);
}

}  // namespace wy
