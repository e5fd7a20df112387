#include "app/match_series.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/game_session.hpp"
#include "app/headless_run.hpp"
#include "app/interrupt.hpp"
#include "match/countdown.hpp"
#include "match/results_table.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "scenes/scene_list.hpp"

namespace wy::app {
namespace {

// How long past the clock a match may take to reach its results before the run gives up on it.
constexpr double kResultsGraceSeconds = 30.0;

// How many frames the way from the menu into the arena, or back, may take.
constexpr int kSceneChangeFrames = 10;

// Presses the menu's button and runs frames until the scene is the one wanted.
bool press_and_reach(GameSession& session, Button* button, const char* scene) {
  if (button == nullptr) return false;
  button->click();
  for (int frame = 0; frame < kSceneChangeFrames && session.engine().active_scene_name() != scene; ++frame)
    session.run_frame();
  return session.engine().active_scene_name() == scene;
}

// From the menu into the arena, as a player goes: the rate prompt put away, then "Play". A
// series started in the arena (--scene Demo) is there already.
bool enter_arena(GameSession& session) {
  Engine& engine = session.engine();
  if (engine.active_scene_name() == names::scenes::Demo) return true;
  session.run_frame();  // the menu's first frame shows what it shows
  if (Button* later = pressable_menu_button(engine, "RateUscross")) later->click();
  return press_and_reach(session, pressable_menu_button(engine, "Play"), names::scenes::Demo);
}

// Back from the results to the menu by its button.
bool leave_to_menu(GameSession& session) {
  return press_and_reach(session, live_button(session.engine(), "Mainmenu"), names::scenes::Main_Menu);
}

// Plays the loaded arena to its results; false when it never got there.
bool play_to_results(GameSession& session, MatchResult& result) {
  Engine& engine = session.engine();
  start_autopilot(engine);
  const long long limit = frames_in(scenes::options().match_seconds + kResultsGraceSeconds);
  Finalscore* table = nullptr;
  for (; result.frames < limit && table == nullptr && !InterruptGuard::interrupted() && !engine.quit_requested();
       ++result.frames) {
    // Until the clock runs out there is no "ok" to press: no search through the city's objects.
    if (TimeRequiredScript::islevelfailed) press_ok_when_shown(engine);
    session.run_frame();
    if (TimeRequiredScript::islevelfailed) table = shown_results(engine);
  }
  if (table == nullptr) return false;
  session.run_frame();  // the leaderboard's answer comes a frame later
  ++result.frames;
  for (std::size_t row = 0; row < result.rows.size(); ++row)
    result.rows[row] = {table->ranked_names()[row], table->ranked_scores()[row],
                        static_cast<int>(row) == table->player_row()};
  return true;
}

}  // namespace

Finalscore* shown_results(Engine& engine) {
  for (const auto& object : engine.objects())
    if (Finalscore* table = object->get<Finalscore>(); table != nullptr && table->live() && table->started())
      return table;
  return nullptr;
}

Button* live_button(Engine& engine, const char* name) {
  const std::string action = button_action("GameManager", "Gameplaybuttons", name);
  for (Button* button : all_buttons(engine))
    if (button->action() == action && button->live()) return button;
  return nullptr;
}

void press_ok_when_shown(Engine& engine) {
  if (Button* ok = live_button(engine, "ok")) ok->click();
}

Button* pressable_menu_button(Engine& engine, const char* name) {
  const std::string action = button_action("MenuManager", "Btnclick", name);
  const Panel* top = top_panel(engine);
  for (Button* button : all_buttons(engine))
    if (button->action() == action && button->live() && layer_of(button->object()) == top) return button;
  return nullptr;
}

void play_along(Engine& engine) {
  if (Button* play = pressable_menu_button(engine, "Play")) play->click();
  if (live_button(engine, "startok") != nullptr) start_autopilot(engine);
  if (TimeRequiredScript::islevelfailed) press_ok_when_shown(engine);
}

void write_results_table(const MatchResult& result, int match_number, std::ostream& out) {
  char line[160];
  std::snprintf(line, sizeof line, "match %d (seed %llu): %lld frames, %.2f s\n", match_number,
                static_cast<unsigned long long>(result.seed), result.frames,
                static_cast<double>(result.frames) / GameTime::kPhysicsRate);
  out << line;
  for (std::size_t row = 0; row < result.rows.size(); ++row) {
    const ResultRow& r = result.rows[row];
    const std::string name = r.name.empty() ? "(no name)" : r.name;
    std::snprintf(line, sizeof line, "  %zu. %-20s %6d%s\n", row + 1, name.c_str(), r.score, r.player ? "  you" : "");
    out << line;
  }
}

void write_results_json(const MatchResult& result, std::ostream& out) {
  nlohmann::json rows = nlohmann::json::array();
  for (const ResultRow& r : result.rows) rows.push_back({{"name", r.name}, {"score", r.score}, {"player", r.player}});
  const nlohmann::json match = {{"seed", result.seed},
                                {"frames", result.frames},
                                {"seconds", static_cast<double>(result.frames) / GameTime::kPhysicsRate},
                                {"rows", rows}};
  out << match.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

int run_match_series(const Options& options, std::ostream& out) {
  GameSession session(options);
  Engine& engine = session.engine();
  const std::uint64_t first_seed = options.seed.value_or(Random::kDefaultSeed);
  engine.random().set_seed(first_seed);
  if (!session.load_first_scene(options)) return 2;

  InterruptGuard guard;
  const int matches = options.matches.value_or(1);
  int played = 0;
  bool lost_the_way = false;
  int won = 0;
  long long best = 0;
  long long total = 0;
  for (int i = 0; i < matches && !InterruptGuard::interrupted() && !engine.quit_requested(); ++i) {
    MatchResult result;
    result.seed = first_seed + static_cast<std::uint64_t>(i);
    // The menu draws nothing at random, so the seed set here decides the whole match.
    engine.random().set_seed(result.seed);
    if (!enter_arena(session)) {
      out << "match " << i + 1 << " (seed " << result.seed << ") never started: no way from scene "
          << engine.active_scene_name() << " into the arena\n";
      lost_the_way = true;
      break;
    }
    if (!play_to_results(session, result)) {
      if (!InterruptGuard::interrupted())
        out << "match " << i + 1 << " (seed " << result.seed << ") never reached its results\n";
      break;
    }
    options.json ? write_results_json(result, out) : write_results_table(result, i + 1, out);
    ++played;
    for (const ResultRow& row : result.rows)
      if (row.player) {
        won += row.score == result.rows[0].score;
        best = std::max<long long>(best, row.score);
        total += row.score;
      }
    if (!leave_to_menu(session)) {
      out << "match " << i + 1 << " (seed " << result.seed << ") did not lead back to the main menu\n";
      lost_the_way = true;
      break;
    }
  }
  engine.settings().flush();
  if (!options.json) {
    out << played << (played == 1 ? " match" : " matches") << ": the player ranked first in " << won << ", best "
        << best << ", mean " << (played > 0 ? total / played : 0) << "\n";
    write_save_problem(engine, out);  // JSON lines stay JSON: the warning is on standard error
  }
  return (played == matches && !lost_the_way) || InterruptGuard::interrupted() ? 0 : 1;
}

}  // namespace wy::app
