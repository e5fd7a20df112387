#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/scenario/expected_lines.hpp"
#include "app/scenario/script.hpp"

namespace wy {
class Engine;
}

namespace wy::app {

class GameSession;

// What a script expects of the two records, gathered while it is parsed.
struct ScriptExpectations {
  ExpectedLines log{ExpectedLines::equal};
  ExpectedLines events{ExpectedLines::equal_or_word_prefix};
};

// What the commands of a running script share. From its making on, every line written to the
// session's log and record of effects meets the script's expectations.
struct ScenarioContext {
  ScenarioContext(GameSession& session, std::ostream& out, ScriptExpectations expected = {});
  ScenarioContext(const ScenarioContext&) = delete;
  ScenarioContext& operator=(const ScenarioContext&) = delete;
  ~ScenarioContext();

  Engine& engine();

  GameSession& session;
  std::ostream& out;
  ExpectedLines log;
  ExpectedLines events;

 private:
  int log_listener_;
  int events_listener_;
};

// A step returns nothing when it held, or what went wrong: "expected …, found …".
using StepResult = std::optional<std::string>;
using Step = std::function<StepResult(ScenarioContext&)>;

// What the parser knows while it reads a script top to bottom.
struct ParseState {
  bool loaded = false;  // a load came before this line
  ScriptExpectations expected;
};

// A command reads its arguments (the words after its name) and returns its step or a parse
// error.
using ParsedCommand = std::variant<Step, std::string>;
struct ScenarioCommand {
  std::string_view name;  // one or two words: "frames", "expect setting"
  std::function<ParsedCommand(const std::vector<Word>& args, ParseState& state)> parse;
};

// The commands of the scenario language that this build knows.
const std::vector<ScenarioCommand>& scenario_commands();

// Finds the command whose name the line starts with (the longest match) and parses it.
ParsedCommand parse_command(const ScriptLine& line, ParseState& state);

}  // namespace wy::app
