#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "app/options.hpp"

namespace wy {
class Button;
class Engine;
class Finalscore;
}  // namespace wy

namespace wy::app {

// One ranked row of a match's results table.
struct ResultRow {
  std::string name;
  int score = 0;
  bool player = false;
};

struct MatchResult {
  std::uint64_t seed = 0;
  long long frames = 0;  // from the arena's load to the results on screen
  std::array<ResultRow, 5> rows;
};

// --headless --autopilot: whole matches as a player plays them with the built-in driver, from
// the main menu: "Play", START, the match to its end, "ok", the results table, "Mainmenu"
// (closing the rate prompt it brings with "NOT NOW"); then the next match, seeded one higher.
// Prints each table (or, with --json, one JSON object per match on its own line) and a summary
// line. Ctrl-C ends it after the match under way. Returns the exit status.
int run_match_series(const Options& options, std::ostream& out);

// The results table once it shows, filled in; none before.
Finalscore* shown_results(Engine& engine);
// The live in-match button of that name ("ok", "startok"), if one is on the screen.
Button* live_button(Engine& engine, const char* name);
// The player's press of "ok" on the match-over notice, once it shows: on to the results.
void press_ok_when_shown(Engine& engine);
// The main menu's button of that name, if a player could press it now (no panel over it).
Button* pressable_menu_button(Engine& engine, const char* name);
// What a player does before a frame to get a match going and to its results: "Play" on the
// menu, START and the built-in driver in the arena, "ok" once the match is over.
void play_along(Engine& engine);

// The text and JSON forms of one match's results.
void write_results_table(const MatchResult& result, int match_number, std::ostream& out);
void write_results_json(const MatchResult& result, std::ostream& out);

}  // namespace wy::app
