/*
 * Parses the commands that set what the scripted advertising and games services will answer. The
 * words are checked and reduced to booleans while parsing; the shared service objects change only
 * when the step runs, so a setting takes effect at its place in the script.
 */
#include "app/scenario/service_commands.hpp"

#include "platform/services/advertising.hpp"
#include "platform/services/games_service.hpp"

namespace wy::app {
namespace {

// The one bare word of args that is first or second, or nothing.
const Word* one_of(const std::vector<Word>& args, std::size_t at, const char* first, const char* second) {
  // The size check comes first, so a missing argument gives null and callers may look words up
  // before checking the count. The pointer leads into args and is good only while args lives.
  if (args.size() <= at || args[at].quoted) return nullptr;
  return args[at].text == first || args[at].text == second ? &args[at] : nullptr;
}

ParsedCommand parse_ads(const std::vector<Word>& args, ParseState&) {
  const Word* kind = one_of(args, 0, "interstitial", "rewarded");
  const Word* state = one_of(args, 1, "on", "off");
  if (args.size() != 2 || kind == nullptr || state == nullptr)
    return "ads expects interstitial or rewarded, then on or off";
  // The step outlives args, so it captures these booleans and not the word pointers.
  const bool interstitial = kind->text == "interstitial";
  const bool on = state->text == "on";
  return Step([interstitial, on](ScenarioContext&) -> StepResult {
    ScriptedAdvertising& ads = scripted_advertising();
    interstitial ? ads.set_interstitial_available(on) : ads.set_rewarded_available(on);
    return std::nullopt;
  });
}

ParsedCommand parse_leaderboard_next(const std::vector<Word>& args, ParseState&) {
  const Word* outcome = one_of(args, 0, "ok", "fail");
  if (args.size() != 1 || outcome == nullptr) return "leaderboard next expects ok or fail";
  const bool succeeds = outcome->text == "ok";
  return Step([succeeds](ScenarioContext&) -> StepResult {
    scripted_games_service().set_next_report_succeeds(succeeds);
    return std::nullopt;
  });
}

}  // namespace

std::vector<ScenarioCommand> service_commands() {
  return {{"ads", parse_ads}, {"leaderboard next", parse_leaderboard_next}};
}

}  // namespace wy::app
