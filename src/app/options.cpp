/*
 * Turns the argument list into an Options value or an error text, and holds the range checks and
 * the seconds-to-frames rounding that scenario scripts use too. parse_options first reads the
 * arguments from left to right, checking each value as it comes, and then tests which options go
 * together, so those tests do not depend on the order of the flags. The tests themselves run in a
 * set order, because some switch headless on for the ones after them. Parsing stops at the first
 * error, so a caller must look at the error before using the options.
 */
#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/game_time.hpp"

namespace wy::app {
namespace {

// "WxH" with both sides from 1 to kMaxResolution pixels.
bool parse_resolution(const std::string& text, Resolution& out) {
  constexpr int kMaxResolution = 16384;
  // The first 'x' splits the sides. "x720" and "1280x" fail because from_chars finds no digits in
  // an empty side, and "1280x720x2" fails because the second number ends before the text does.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto [w_end, w_ec] = std::from_chars(begin, begin + x, out.width);
  auto [h_end, h_ec] = std::from_chars(begin + x + 1, begin + text.size(), out.height);
  // When this is false, out may already hold one or both sides. parse_options therefore reads into
  // a local Resolution and copies it to the options only on success.
  return w_ec == std::errc() && h_ec == std::errc() && w_end == begin + x && h_end == begin + text.size() &&
         out.width >= 1 && out.height >= 1 && out.width <= kMaxResolution && out.height <= kMaxResolution;
}

// The number must use up the whole text: "12abc" stops at the 'a' and "1.5" read as an int stops
// at the point, so both are refused. from_chars also refuses a leading space or plus sign, a minus
// sign for an unsigned type, and a value that does not fit T.
template <class T>
bool parse_number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// from_chars reads "nan" and "inf" as doubles. Comparisons with NaN are false and infinity is
// above the limit, so both are out of range here; a test for "below 0 or above the limit" would
// let NaN through.
bool match_seconds_in_range(double seconds) { return seconds >= 0.0 && seconds <= kMaxMatchSeconds; }
bool run_seconds_in_range(double seconds) { return seconds >= 0.0 && seconds <= kMaxRunSeconds; }
bool run_frames_in_range(long long frames) { return frames >= 0 && frames <= kMaxRunFrames; }
// Half a second gives 30 frames, and 0.01 seconds, 0.6 of a frame, rounds up to 1. Check the range
// first: llround has no dependable result for NaN or for a value too large for a long long.
long long frames_in(double seconds) { return std::llround(seconds * GameTime::kPhysicsRate); }

const char* usage() {
  // The limits in this text and in the error messages below are typed out, so a change to the
  // constants in options.hpp has to be repeated here by hand. The parser does not fill in the
  // defaults named here: an option that was not given stays an empty optional.
  return "usage: wreckyard [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and the commit it was built from, and exit\n"
         "  --headless             run without a window, sound or network\n"
         "  --windowed             play in a window (the default when a display is there)\n"
         "  --fullscreen           play full screen (F11 switches while playing)\n"
         "  --resolution WxH       the window's size in pixels (default 1280x720)\n"
         "  --screenshot FILE      render offscreen, run --frames frames, write a PNG and exit\n"
         "  --frames N             with --screenshot: frames to run first, 0 to 60000000 (default 60)\n"
         "  --scene NAME           the scene to open (default: the launch scene)\n"
         "  --run-seconds S        with --headless: run S seconds of game time (0 to 1000000),\n"
         "                         then print a summary\n"
         "  --autopilot            with --headless or --screenshot: press play and start, the built-in\n"
         "                         driver steers; \"ok\" when the match is over; headless, it plays whole\n"
         "                         matches from the main menu to their results table and back\n"
         "  --matches K            with --autopilot: matches to play, 1 to 10000 (default 1), seeds N, N+1, …\n"
         "  --json                 with --autopilot: one JSON object per match instead of the tables\n"
         "  --trace FILE           headless or scripted: a line per game second (frame, scores, position)\n"
         "  --script FILE          run a scenario script headless; exit 0 when every expectation held,\n"
         "                         1 at the first that failed, 2 for a script that cannot be read\n"
         "  --seed N               seed the game's random source\n"
         "  --match-seconds S      the match length of the arenas, 0 to 36000 (default 470)\n"
         "  --data-dir DIR         where the stored settings live\n"
         "                         (default: $XDG_DATA_HOME/wreckyard or ~/.local/share/wreckyard;\n"
         "                         a script run without it uses a fresh empty folder)\n"
         "  --log FILE             also write the log to FILE ('-' for standard error)\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Returns a copy of the result with the message set; whatever was parsed before the error is
  // still in its options.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  std::vector<std::string> given;  // the flags with a value so far: each is given once
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Only flags that asked for a value are in the list, so a repeated --headless passes while a
    // second --seed does not. A value is not tested here, because value() steps i past it.
    if (std::find(given.begin(), given.end(), flag) != given.end()) return fail(flag + " is given twice");
    // The flag's value: the next argument, unless there is none or it is the next flag
    // ("--log --headless").
    auto value = [&]() -> const std::string* {
      given.push_back(flag);
      // Only a double dash marks the next flag. That keeps "--log -" usable, and lets "--seed -1"
      // reach the number check, which refuses it.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return nullptr;
      return &args[++i];
    };
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--autopilot") {
      o.autopilot = true;
    } else if (flag == "--json") {
      o.json = true;
    } else if (flag == "--matches") {
      const std::string* v = value();
      int n = 0;
      if (v == nullptr || !parse_number(*v, n) || n < 1 || n > kMaxMatches)
        return fail("--matches needs a whole number from 1 to 10000");
      o.matches = n;
    } else if (flag == "--windowed") {
      o.windowed = true;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--resolution") {
      const std::string* v = value();
      Resolution r;
      if (v == nullptr || !parse_resolution(*v, r)) return fail("--resolution needs WxH, like 1280x720");
      o.resolution = r;
    } else if (flag == "--frames") {
      const std::string* v = value();
      int n = 0;
      if (v == nullptr || !parse_number(*v, n) || !run_frames_in_range(n))
        return fail("--frames needs a whole number from 0 to 60000000");
      o.frames = n;
    } else if (flag == "--seed") {
      const std::string* v = value();
      std::uint64_t n = 0;
      if (v == nullptr || !parse_number(*v, n)) return fail("--seed needs a whole number of 0 or more");
      o.seed = n;
    } else if (flag == "--match-seconds") {
      const std::string* v = value();
      double s = 0;
      if (v == nullptr || !parse_number(*v, s) || !match_seconds_in_range(s))
        return fail("--match-seconds needs a number of seconds from 0 to 36000");
      // The range was tested on the double. 36000 is exact as a float, so rounding cannot lift the
      // stored value above the limit.
      o.match_seconds = static_cast<float>(s);
    } else if (flag == "--run-seconds") {
      const std::string* v = value();
      double s = 0;
      if (v == nullptr || !parse_number(*v, s) || !run_seconds_in_range(s))
        return fail("--run-seconds needs a number of seconds from 0 to 1000000");
      o.run_seconds = s;
    } else if (flag == "--data-dir" || flag == "--scene" || flag == "--script" || flag == "--log" ||
               flag == "--screenshot" || flag == "--trace") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return fail(flag + " needs a value");
      if (flag == "--data-dir") o.data_dir = *v;
      if (flag == "--scene") o.scene = *v;
      if (flag == "--script") o.script = *v;
      if (flag == "--log") o.log = *v;
      if (flag == "--screenshot") o.screenshot = *v;
      if (flag == "--trace") o.trace = *v;
    } else if (flag.starts_with("--") && flag.find('=') != std::string::npos) {
      return fail("unknown option '" + flag + "'; a value follows its flag after a space");
    } else {
      return fail("unknown option '" + flag + "'");
    }
  }
  // From here on an optional is tested for being given, not for its value, so "--run-seconds 0"
  // means headless too. Next to --windowed or --screenshot, the headless set here makes a later
  // test refuse the pair.
  if (o.run_seconds && !o.headless && !o.script) o.headless = true;
  if ((o.matches || o.json) && !o.autopilot) return fail("--matches and --json go with --autopilot");
  if ((o.matches || o.json) && (o.run_seconds || o.script || o.screenshot))
    return fail("--matches and --json play whole matches; leave out --run-seconds, --script, --screenshot");
  // Has to come before the tests that read headless: "--autopilot --matches 3" would otherwise
  // fail the last one, which wants --headless or --screenshot.
  if (o.matches || o.json) o.headless = true;
  if (o.trace && !o.headless && !o.script) return fail("--trace goes with a headless or scripted run");
  if (o.script && o.run_seconds) return fail("--script and --run-seconds do not go together");
  if (o.frames && !o.screenshot) return fail("--frames goes with --screenshot");
  if (o.windowed && o.fullscreen) return fail("--windowed and --fullscreen do not go together");
  const bool on_screen = o.windowed || o.fullscreen;
  if (on_screen && (o.headless || o.script)) return fail("a window does not go with a headless or scripted run");
  if (o.screenshot && (o.headless || o.script || on_screen))
    return fail("--screenshot renders offscreen on its own; leave out --headless, --script, --windowed, --fullscreen");
  if (o.resolution && (o.headless || o.script)) return fail("--resolution goes with a window or --screenshot");
  if (o.autopilot && (o.script || !(o.headless || o.screenshot)))
    return fail("--autopilot goes with --headless or --screenshot (a script steers with its own autopilot command)");
  return result;
}

}  // namespace wy::app
