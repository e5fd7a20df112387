/*
 * Parses the two store commands through one helper, parse_outcome. They differ only in the check
 * for known reasons and in the setter, which are passed in as a function pointer and a member
 * function pointer.
 */
#include "app/scenario/store_commands.hpp"

#include "platform/services/purchasing.hpp"

namespace wy::app {
namespace {

// "ok" gives "", "fail REASON" the reason; anything else a parse error naming the command.
ParsedCommand parse_outcome(const std::vector<Word>& args, const char* command, bool (*known)(std::string_view),
                            void (ScriptedPurchasing::*set)(std::string)) {
  const auto bare = [&](std::size_t i, const char* text) {
    return args.size() > i && !args[i].quoted && args[i].text == text;
  };
  std::string failure;
  if (args.size() == 2 && bare(0, "fail") && !args[1].quoted) {
    // Checking the reason here, while parsing, makes a misspelt one stop the script before any of
    // its steps has run.
    if (!known(args[1].text)) return std::string(command) + ": unknown failure reason '" + args[1].text + "'";
    failure = args[1].text;
  } else if (args.size() != 1 || !bare(0, "ok")) {
    return std::string(command) + " expects ok, or fail and a reason";
  }
  // failure is captured by value because args is gone by the time the step runs.
  return Step([set, failure](ScenarioContext&) -> StepResult {
    (scripted_purchasing().*set)(failure);
    return std::nullopt;
  });
}

}  // namespace

std::vector<ScenarioCommand> store_commands() {
  return {{"store init",
           [](const std::vector<Word>& args, ParseState&) {
             return parse_outcome(args, "store init", known_initialisation_failure,
                                  &ScriptedPurchasing::set_next_initialisation);
           }},
          {"store next", [](const std::vector<Word>& args, ParseState&) {
             return parse_outcome(args, "store next", known_purchase_failure, &ScriptedPurchasing::set_next_purchase);
           }}};
}

}  // namespace wy::app
