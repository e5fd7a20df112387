#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wy::app {

struct Resolution {
  int width = 1280;
  int height = 720;
};

// The command line of the wreckyard executable.
struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool autopilot = false;  // a headless run presses start and lets the built-in driver steer
  std::optional<std::uint64_t> seed;
  std::optional<std::string> data_dir;
  std::optional<float> match_seconds;
  std::optional<std::string> scene;
  std::optional<double> run_seconds;
  std::optional<std::string> script;
  std::optional<std::string> log;  // "-" for standard error, else a file
  bool windowed = false;
  bool fullscreen = false;
  std::optional<Resolution> resolution;
  std::optional<std::string> screenshot;  // a PNG to write after --frames frames, offscreen
  std::optional<int> frames;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

ParsedOptions parse_options(const std::vector<std::string>& args);
const char* usage();

}  // namespace wy::app
