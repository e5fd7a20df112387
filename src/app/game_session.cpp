#include "app/game_session.hpp"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "scenes/process_state.hpp"
#include "scenes/scene_list.hpp"

namespace wy::app {

std::filesystem::path GameSession::default_data_dir() {
  // A relative XDG_DATA_HOME is to be ignored: it would move with the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "wreckyard";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "wreckyard";
  return std::filesystem::current_path() / "wreckyard-data";
}

GameSession::GameSession(const Options& options)
    : data_dir_(options.data_dir ? std::filesystem::path(*options.data_dir) : default_data_dir()) {
  start(options);
}

GameSession::GameSession(const Options& options, FreshDataFolder) {
  if (options.data_dir) {
    data_dir_ = *options.data_dir;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "wreckyard-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder");
    data_dir_ = pattern;
    remove_data_dir_ = true;
  }
  start(options);
}

void GameSession::start(const Options& options) {
  scenes::reset_process_state();
  if (options.match_seconds) scenes::options().match_seconds = *options.match_seconds;
  engine_ = std::make_unique<Engine>(scenes::build_list(), nullptr);
  // Warnings (a save that failed, a damaged file) reach the terminal, --log or not.
  engine_->log().warnings_to(stderr, "wreckyard: ");
  if (options.log) {
    if (*options.log == "-") {
      engine_->log().echo_to(stderr);
    } else {
      log_file_ = std::fopen(options.log->c_str(), "w");
      if (log_file_ == nullptr) std::cerr << "wreckyard: cannot write the log to " << *options.log << "\n";
      engine_->log().echo_to(log_file_);
    }
  }
  // The store logs its own diagnostics, so it comes after the log is pointed somewhere.
  engine_->replace_settings(std::make_unique<StoredSettings>(data_dir_, &engine_->log()));
  if (options.seed) engine_->random().set_seed(*options.seed);
  if (options.trace) {
    trace_ = std::make_unique<FrameTrace>(*options.trace);
    if (!trace_->is_open()) throw std::invalid_argument("cannot write the trace to '" + *options.trace + "'");
  }
}

void GameSession::run_frame() {
  engine_->run_frame();
  if (trace_) trace_->after_frame(*engine_);
}

bool GameSession::load_scene(const std::string& name) {
  if (engine_->load_scene_now(name)) return true;
  std::string scenes;
  for (const auto& entry : engine_->scenes()) scenes += " " + entry.name;
  engine_->log().warn("unknown scene '" + name + "'; scenes:" + scenes);
  return false;
}

bool GameSession::load_first_scene(const Options& options) {
  const std::string launch = scenes::launch_scene();
  if (options.scene && *options.scene != launch) {
    if (load_scene(*options.scene)) return true;
    engine_->log().warn("opening the launch scene '" + launch + "' instead");
  }
  return load_scene(launch);
}

GameSession::~GameSession() {
  engine_.reset();
  if (log_file_ != nullptr) std::fclose(log_file_);
  if (remove_data_dir_) {
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }
}

}  // namespace wy::app
