#include "match/match_tally.hpp"

#include "platform/core/engine.hpp"

namespace wy {

MatchTally& MatchTally::of(Engine& engine) { return engine.system<MatchTally>(); }

void MatchTally::building_broken(BuildingKind kind, int by) { ++broken_[static_cast<int>(kind)][by]; }

void MatchTally::rival_wrecked(int rival) { ++rival_wrecks_[rival - 1]; }

void MatchTally::player_wrecked(int rival) { ++player_wrecks_[rival - 1]; }

void MatchTally::growth_stage_reached(int stage) { stages_[stage - 1] = true; }

int MatchTally::broken_by(int by) const {
  int total = 0;
  for (const auto& kind : broken_) total += kind[by];
  return total;
}

}  // namespace wy
