#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace wy {

// What the game asks of a games service: sign-in, score reports to a leaderboard and its
// screen. Completions arrive on a later frame, never inside the call that asked.
class GamesService {
 public:
  using Completion = std::function<void(bool succeeded)>;

  virtual ~GamesService() = default;
  virtual void activate() = 0;
  virtual void sign_in(Completion done) = 0;
  virtual void report_score(std::int64_t score, const std::string& leaderboard_id, Completion done) = 0;
  virtual void show_leaderboard() = 0;
};

// A games service's answer, on the next frame as every answer must come.
void complete_next_frame(GamesService::Completion done, bool succeeded);

// The headless service: sign-in succeeds, a report succeeds or fails as the script last said
// ("leaderboard next ok|fail", once), and every request is written to the record of platform
// effects.
class ScriptedGamesService : public GamesService {
 public:
  void set_next_report_succeeds(bool succeeds) { next_report_succeeds_ = succeeds; }

  void activate() override {}
  void sign_in(Completion done) override;
  void report_score(std::int64_t score, const std::string& leaderboard_id, Completion done) override;
  void show_leaderboard() override;

 private:
  bool next_report_succeeds_ = true;
};

// The installed service, or the process's ScriptedGamesService when none is.
GamesService& games_service();
ScriptedGamesService& scripted_games_service();
// Replaces the service; nullptr goes back to a fresh scripted one (a fresh process state).
void install_games_service(std::unique_ptr<GamesService> service);

}  // namespace wy
