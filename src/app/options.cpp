#include "app/options.hpp"

#include <charconv>
#include <cmath>

namespace wy::app {
namespace {

template <class T>
bool parse_number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* usage() {
  return "usage: wreckyard [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n"
         "  --headless             run without a window, sound or network\n"
         "  --scene NAME           the scene to open (default: the launch scene)\n"
         "  --run-seconds S        with --headless: run S seconds of game time, then print a summary\n"
         "  --script FILE          run a scenario script headless; exit 0 when every expectation held,\n"
         "                         1 at the first that failed, 2 for a script that cannot be read\n"
         "  --seed N               seed the game's random source\n"
         "  --match-seconds S      the match length of the arenas (default 470)\n"
         "  --data-dir DIR         where the stored settings live\n"
         "                         (default: $XDG_DATA_HOME/wreckyard or ~/.local/share/wreckyard;\n"
         "                         a script run without it uses a fresh empty folder)\n"
         "  --log FILE             also write the log to FILE ('-' for standard error)\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--seed") {
      const std::string* v = value();
      std::uint64_t n = 0;
      if (v == nullptr || !parse_number(*v, n)) return fail("--seed needs a whole number of 0 or more");
      o.seed = n;
    } else if (flag == "--match-seconds") {
      const std::string* v = value();
      float s = 0;
      if (v == nullptr || !parse_number(*v, s) || !std::isfinite(s)) return fail("--match-seconds needs a number of seconds");
      o.match_seconds = s;
    } else if (flag == "--run-seconds") {
      const std::string* v = value();
      double s = 0;
      if (v == nullptr || !parse_number(*v, s) || !std::isfinite(s) || s < 0)
        return fail("--run-seconds needs a number of seconds of 0 or more");
      o.run_seconds = s;
    } else if (flag == "--data-dir" || flag == "--scene" || flag == "--script" || flag == "--log") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return fail(flag + " needs a value");
      if (flag == "--data-dir") o.data_dir = *v;
      if (flag == "--scene") o.scene = *v;
      if (flag == "--script") o.script = *v;
      if (flag == "--log") o.log = *v;
    } else {
      return fail("unknown option '" + flag + "'");
    }
  }
  if (o.run_seconds && !o.headless && !o.script) o.headless = true;
  if (o.script && o.run_seconds) return fail("--script and --run-seconds do not go together");
  return result;
}

}  // namespace wy::app
