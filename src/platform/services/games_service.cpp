/*
 * Answers games service requests from a script when no other service is installed. Requests are
 * recorded at once, while their answers are posted to the engine's next frame.
 */
#include "platform/services/games_service.hpp"

#include "platform/core/engine.hpp"

namespace wy {
namespace {

std::unique_ptr<GamesService>& installed() {
  static std::unique_ptr<GamesService> service;
  return service;
}

}  // namespace

void complete_next_frame(GamesService::Completion done, bool succeeded) {
  // An empty done posts nothing, since calling an empty std::function would throw.
  if (done) Engine::current().post_to_next_frame([done = std::move(done), succeeded] { done(succeeded); });
}

void ScriptedGamesService::sign_in(Completion done) {
  Engine::current().events().write("games signed-in");
  complete_next_frame(std::move(done), true);
}

void ScriptedGamesService::report_score(std::int64_t score, const std::string&, Completion done) {
  Engine::current().events().write("leaderboard report " + std::to_string(score));
  // Read before the flag goes back to true, so a failure set by the script covers one report: the
  // first fails, the next succeeds.
  const bool succeeds = next_report_succeeds_;
  next_report_succeeds_ = true;
  complete_next_frame(std::move(done), succeeds);
}

void ScriptedGamesService::show_leaderboard() { Engine::current().events().write("leaderboard shown"); }

ScriptedGamesService& scripted_games_service() {
  static ScriptedGamesService scripted;
  return scripted;
}

GamesService& games_service() { return installed() ? *installed() : scripted_games_service(); }

void install_games_service(std::unique_ptr<GamesService> service) {
  installed() = std::move(service);
  // Resets the scripted object in place, so references to it stay valid.
  scripted_games_service() = ScriptedGamesService{};
}

}  // namespace wy
