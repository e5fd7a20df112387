// The scenario parser: whatever the bytes, a script either splits into lines of words or names
// the line that does not; split lines written back as a script split into the same words; and
// every line either becomes a step or gives a parse error, never an exception.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/scenario/commands.hpp"
#include "app/scenario/script.hpp"
#include "fuzz_check.hpp"

using wy::fuzz::require;
namespace app = wy::app;

namespace {

// Each line on its own number again, quoted words quoted as a script writes them.
std::string written(const app::ParsedScript& script) {
  std::string text;
  int number = 1;
  for (const app::ScriptLine& line : script.lines) {
    for (; number < line.number; ++number) text += '\n';
    const char* gap = "";
    for (const app::Word& word : line.words) {
      text += gap;
      text += word.quoted ? app::quote(word.text) : word.text;
      gap = " ";
    }
  }
  return text;
}

bool same(const app::ParsedScript& a, const app::ParsedScript& b) {
  if (a.lines.size() != b.lines.size()) return false;
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    const app::ScriptLine& x = a.lines[i];
    const app::ScriptLine& y = b.lines[i];
    if (x.number != y.number || x.words.size() != y.words.size()) return false;
    for (std::size_t w = 0; w < x.words.size(); ++w)
      if (x.words[w].text != y.words[w].text || x.words[w].quoted != y.words[w].quoted) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::ParsedScript script = app::split_script(text);
  if (!script.error.empty()) {
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    require(script.error_line >= 1 && script.error_line <= lines, "a line that does not split is named");
    return 0;
  }
  require(script.error_line == 0, "a script that splits names no line");

  const app::ParsedScript again = app::split_script(written(script));
  require(again.error.empty(), "a script written back from its words splits");
  require(same(again, script), "a script written back splits into the same words");

  app::ParseState state;
  for (const app::ScriptLine& line : script.lines) {
    require(!line.words.empty(), "a line kept has words");
    const app::ParsedCommand parsed = app::parse_command(line, state);
    if (const auto* error = std::get_if<std::string>(&parsed))
      require(!error->empty(), "a line that does not parse says why");
    else
      require(static_cast<bool>(std::get<app::Step>(parsed)), "a line that parses has a step");
  }
  return 0;
}
