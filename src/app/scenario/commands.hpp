#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/scenario/line_window.hpp"
#include "app/scenario/script.hpp"

namespace wy {
class Engine;
}

namespace wy::app {

class GameSession;

// What the commands of a running script share.
struct ScenarioContext {
  GameSession& session;
  std::ostream& out;
  LineWindow log;
  LineWindow events;

  Engine& engine();
};

// A step returns nothing when it held, or what went wrong: "expected …, found …".
using StepResult = std::optional<std::string>;
using Step = std::function<StepResult(ScenarioContext&)>;

// What the parser knows while it reads a script top to bottom.
struct ParseState {
  bool loaded = false;  // a load came before this line
};

// A command reads its arguments (the words after its name) and returns its step or a parse
// error.
using ParsedCommand = std::variant<Step, std::string>;
struct ScenarioCommand {
  std::string_view name;  // one or two words: "frames", "expect setting"
  std::function<ParsedCommand(const std::vector<Word>& args, ParseState& state)> parse;
};

// A text as a script writes it: in double quotes, with \" and \\ escaped.
std::string quote(const std::string& text);

// The commands of the scenario language that this build knows.
const std::vector<ScenarioCommand>& scenario_commands();

// Finds the command whose name the line starts with (the longest match) and parses it.
ParsedCommand parse_command(const ScriptLine& line, ParseState& state);

}  // namespace wy::app
