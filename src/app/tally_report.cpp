/*
 * Reports the match tally in two forms, a text table and JSON. Both read it through tally_of,
 * which supplies an empty tally when the engine has no such system, so callers need no separate
 * case. Building counts go by breaker and then by kind, while wrecks are listed for rivals 1 to 4.
 */
#include "app/tally_report.hpp"

#include <iomanip>
#include <string>

#include "match/match_tally.hpp"
#include "platform/core/engine.hpp"

namespace wy::app {
namespace {

// Indexed by the value cast to BuildingKind, so the order must follow that enum. The names serve
// as table headings and as JSON keys. Raising kKinds without adding a name would leave a null
// pointer here.
constexpr const char* kKindNames[MatchTally::kKinds] = {"small", "medium", "large", "other"};
// JSON keys, indexed by breaker number; the text table takes its labels from breaker_label
// instead.
constexpr const char* kBreakerNames[MatchTally::kBreakers] = {"player", "rival1", "rival2", "rival3", "rival4"};

const MatchTally& tally_of(Engine& engine) {
  // Static, so the reference returned stays valid after the call.
  static const MatchTally kNothingYet;
  const MatchTally* tally = engine.find_system<MatchTally>();
  return tally != nullptr ? *tally : kNothingYet;
}

std::string breaker_label(int by) {
  return by == MatchTally::kPlayer ? "by the player" : "by rival " + std::to_string(by);
}

// The member pointer picks which count is printed, so one function serves both directions. Counts
// of 2, 0, 1 and 0 give a total of 3, followed by the four figures in brackets.
void write_wrecks(const char* what, int (MatchTally::*count)(int) const, const MatchTally& tally, std::ostream& out) {
  int total = 0;
  for (int n = 1; n <= 4; ++n) total += (tally.*count)(n);
  out << what << ": " << total << " (";
  for (int n = 1; n <= 4; ++n) out << (n > 1 ? ", " : "") << "rival " << n << ": " << (tally.*count)(n);
  out << ")\n";
}

}  // namespace

void write_tally(Engine& engine, std::ostream& out) {
  const MatchTally& tally = tally_of(engine);
  // The 24 columns equal the two-space indent plus 22 of the rows below, which keeps the headings
  // over their numbers. setw holds for one output only, whereas left and right persist and so are
  // switched back.
  out << std::left << std::setw(24) << "buildings broken" << std::right;
  for (const char* kind : kKindNames) out << std::setw(8) << kind;
  out << "\n";
  for (int by = 0; by < MatchTally::kBreakers; ++by) {
    out << "  " << std::left << std::setw(22) << breaker_label(by) << std::right;
    for (int kind = 0; kind < MatchTally::kKinds; ++kind)
      out << std::setw(8) << tally.broken(static_cast<BuildingKind>(kind), by);
    out << "\n";
  }
  write_wrecks("rivals wrecked by the player", &MatchTally::rival_wrecks, tally, out);
  write_wrecks("player wrecked by rivals", &MatchTally::player_wrecks, tally, out);
  out << "growth stages reached:";
  // Remembers whether a stage was printed, so that an empty list ends in none.
  bool any = false;
  for (int stage = 1; stage <= MatchTally::kGrowthStages; ++stage) {
    if (!tally.stage_reached(stage)) continue;
    out << " " << stage;
    any = true;
  }
  out << (any ? "\n" : " none\n");
}

nlohmann::json tally_json(Engine& engine) {
  const MatchTally& tally = tally_of(engine);
  nlohmann::json buildings = nlohmann::json::object();
  for (int by = 0; by < MatchTally::kBreakers; ++by) {
    nlohmann::json kinds = nlohmann::json::object();
    for (int kind = 0; kind < MatchTally::kKinds; ++kind)
      kinds[kKindNames[kind]] = tally.broken(static_cast<BuildingKind>(kind), by);
    buildings[kBreakerNames[by]] = std::move(kinds);
  }
  nlohmann::json rivals_wrecked = nlohmann::json::array();
  nlohmann::json player_wrecked = nlohmann::json::array();
  // Rivals count from 1 and arrays from 0, so rival 1 is at index 0 in both arrays.
  for (int n = 1; n <= 4; ++n) {
    rivals_wrecked.push_back(tally.rival_wrecks(n));
    player_wrecked.push_back(tally.player_wrecks(n));
  }
  // Holds the numbers of the stages reached, not flags: stages 1 and 3 give [1, 3], and none gives
  // an empty array.
  nlohmann::json stages = nlohmann::json::array();
  for (int stage = 1; stage <= MatchTally::kGrowthStages; ++stage)
    if (tally.stage_reached(stage)) stages.push_back(stage);
  return {
      {"buildings_broken", std::move(buildings)},
      {"rivals_wrecked_by_player", std::move(rivals_wrecked)},
      {"player_wrecked_by_rivals", std::move(player_wrecked)},
      {"growth_stages_reached", std::move(stages)},
  };
}

}  // namespace wy::app
