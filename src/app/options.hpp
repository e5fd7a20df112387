#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wy::app {

struct Resolution {
  int width = 1280;
  int height = 720;
  bool operator==(const Resolution&) const = default;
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
  std::optional<int> matches;  // with --autopilot: whole matches to play, each to its results
  bool json = false;           // with --autopilot: one JSON object per match instead of the table
  std::optional<std::string> trace;
  bool operator==(const Options&) const = default;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

ParsedOptions parse_options(const std::vector<std::string>& args);

// The lengths a run accepts, on the command line and in scripts. The match clock counts a
// float down by the frame time, which drifts by a percent or two at ten hours and stands
// still beyond about six days; a run's frame count must stay a whole number it can reach.
inline constexpr double kMaxMatchSeconds = 36000.0;
inline constexpr double kMaxRunSeconds = 1.0e6;
inline constexpr long long kMaxRunFrames = 60'000'000;  // kMaxRunSeconds at 60 frames a second
inline constexpr int kMaxMatches = 10'000;
bool match_seconds_in_range(double seconds);
bool run_seconds_in_range(double seconds);
bool run_frames_in_range(long long frames);
// round(seconds × 60) for seconds in range.
long long frames_in(double seconds);
const char* usage();

}  // namespace wy::app
