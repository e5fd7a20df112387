// The command line: one argument per line of the input. Whatever the arguments, they either
// give options within their ranges, which written back as a command line give the same
// options, or a message; never an exception.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "fuzz_check.hpp"

using wy::fuzz::require;
namespace app = wy::app;

namespace {

std::vector<std::string> arguments(const std::string& text) {
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

template <class Number>
std::string shown(Number n) {
  char digits[64];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  require(ec == std::errc(), "a number fits its text");
  return std::string(digits, end);
}

// The command line that asks for exactly these options.
std::vector<std::string> command_line(const app::Options& o) {
  std::vector<std::string> args;
  auto flag = [&](bool on, const char* name) {
    if (on) args.emplace_back(name);
  };
  auto valued = [&](const auto& value, const char* name, auto text) {
    if (!value) return;
    args.emplace_back(name);
    args.push_back(text(*value));
  };
  auto same_text = [](const std::string& s) { return s; };
  flag(o.help, "--help");
  flag(o.version, "--version");
  flag(o.headless, "--headless");
  flag(o.autopilot, "--autopilot");
  flag(o.json, "--json");
  flag(o.windowed, "--windowed");
  flag(o.fullscreen, "--fullscreen");
  valued(o.seed, "--seed", shown<std::uint64_t>);
  valued(o.data_dir, "--data-dir", same_text);
  // The float as the double it is exactly, so it reads back to the same float.
  valued(o.match_seconds, "--match-seconds", [](float s) { return shown(static_cast<double>(s)); });
  valued(o.scene, "--scene", same_text);
  valued(o.run_seconds, "--run-seconds", shown<double>);
  valued(o.script, "--script", same_text);
  valued(o.log, "--log", same_text);
  valued(o.resolution, "--resolution", [](const app::Resolution& r) { return shown(r.width) + "x" + shown(r.height); });
  valued(o.screenshot, "--screenshot", same_text);
  valued(o.frames, "--frames", shown<int>);
  valued(o.matches, "--matches", shown<int>);
  valued(o.trace, "--trace", same_text);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = arguments(std::string(reinterpret_cast<const char*>(data), size));
  const app::ParsedOptions parsed = app::parse_options(args);
  if (!parsed.error.empty()) return 0;
  const app::Options& o = parsed.options;

  require(!o.match_seconds || app::match_seconds_in_range(*o.match_seconds), "the match length is in range");
  require(!o.run_seconds || app::run_seconds_in_range(*o.run_seconds), "the run length is in range");
  require(!o.frames || app::run_frames_in_range(*o.frames), "the frame count is in range");
  require(!o.matches || (*o.matches >= 1 && *o.matches <= app::kMaxMatches), "the match count is in range");
  require(!o.resolution || (o.resolution->width >= 1 && o.resolution->height >= 1), "the window has a size");
  require(!(o.windowed && o.fullscreen), "windowed and full screen are not both asked for");

  const app::ParsedOptions again = app::parse_options(command_line(o));
  require(again.error.empty(), "the options written back as a command line are accepted");
  require(again.options == o, "the options written back as a command line read back the same");
  return 0;
}
