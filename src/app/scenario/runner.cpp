#include "app/scenario/runner.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_session.hpp"
#include "app/scenario/commands.hpp"

namespace wy::app {
namespace {

struct PlannedStep {
  int line;
  Step step;
};

}  // namespace

int run_scenario(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string& path = *options.script;
  std::ifstream file(path, std::ios::binary);
  if (!file || std::filesystem::is_directory(path)) {  // a folder opens, then reads as nothing
    err << path << ": cannot read the script\n";
    return 2;
  }
  // Scripts are a few kilobytes; the limit keeps a device (--script /dev/zero) or a huge file
  // from filling the memory.
  constexpr std::size_t kMaxScriptBytes = 16 << 20;
  std::string text;
  char chunk[1 << 16];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxScriptBytes) {
      err << path << ": cannot read the script: it is longer than 16 MiB\n";
      return 2;
    }
  }

  // An editor's byte-order mark is not part of the first command's name.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

  // The whole script is parsed before anything runs, so a typo on the last line costs nothing.
  const ParsedScript script = split_script(text);
  if (!script.error.empty()) {
    err << path << ":" << script.error_line << ": " << script.error << "\n";
    return 2;
  }
  std::vector<PlannedStep> plan;
  ParseState state;
  if (options.scene) state.loaded = true;
  for (const ScriptLine& line : script.lines) {
    ParsedCommand parsed = parse_command(line, state);
    if (auto* error = std::get_if<std::string>(&parsed)) {
      err << path << ":" << line.number << ": " << *error << "\n";
      return 2;
    }
    plan.push_back({line.number, std::move(std::get<Step>(parsed))});
  }

  GameSession session(options, GameSession::FreshDataFolder{});
  ScenarioContext context(session, out, std::move(state.expected));
  if (options.scene && !session.load_scene(*options.scene)) return 2;
  for (PlannedStep& planned : plan) {
    if (StepResult failure = planned.step(context)) {
      err << path << ":" << planned.line << ": " << *failure << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace wy::app
