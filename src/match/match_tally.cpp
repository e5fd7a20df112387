/*
 * Rival and stage numbers arrive counted from 1 and are shifted to array indices here, while a
 * breaker's number is used as it is, since 0 is the player.
 */
#include "match/match_tally.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

MatchTally& MatchTally::of(Engine& engine) { return engine.system<MatchTally>(); }

void MatchTally::building_broken(const SceneObject& building, BuildingKind kind, int by) {
  const std::uint64_t index = building.creation_index();
  // A repeated report leaves before the count, whoever makes it.
  if (std::find(counted_.begin(), counted_.end(), index) != counted_.end()) return;
  counted_.push_back(index);
  ++broken_[static_cast<int>(kind)][by];
}

void MatchTally::rival_wrecked(int rival) { ++rival_wrecks_[rival - 1]; }

void MatchTally::player_wrecked(int rival) { ++player_wrecks_[rival - 1]; }

void MatchTally::growth_stage_reached(int stage) { stages_[stage - 1] = true; }

}  // namespace wy
