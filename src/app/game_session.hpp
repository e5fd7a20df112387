#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_trace.hpp"
#include "app/options.hpp"
#include "platform/core/engine.hpp"

namespace wy::app {

// One run of the game: a fresh process state, the stored settings in their folder, the seed,
// the log's destination and the engine with the build's scene list. A --trace file that cannot
// be written is a bad argument (std::invalid_argument).
class GameSession {
 public:
  // A session whose data folder is a fresh temporary one, removed at the end.
  struct FreshDataFolder {};

  explicit GameSession(const Options& options);
  GameSession(const Options& options, FreshDataFolder);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  Engine& engine() { return *engine_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }

  // One headless frame on the virtual clock, and the --trace line it is due.
  void run_frame();

  // Loads the --scene scene, or the launch scene without one. An unknown --scene is a warning
  // naming the scenes there are, and the launch scene opens in its place; false only for a
  // build whose scene list lacks its launch scene.
  bool load_first_scene(const Options& options);
  // Loads the named scene; false, with that warning, when the build has none of that name.
  bool load_scene(const std::string& name);

  static std::filesystem::path default_data_dir();

 private:
  void start(const Options& options);

  std::filesystem::path data_dir_;
  bool remove_data_dir_ = false;
  std::FILE* log_file_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrameTrace> trace_;
};

}  // namespace wy::app
