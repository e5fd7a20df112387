#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/scene_system.hpp"

namespace wy {

class Engine;
class SceneObject;

// What a break removed: the three kinds of building, or anything else tagged "hurdles".
enum class BuildingKind { Small, Medium, Large, Other };

// The count of what happened in one match, for the end of a headless run and the scenario
// dump: buildings broken by kind and by whom, wrecks each way and the player's growth stages.
// The code where each thing happens reports it here; a new scene starts a new count.
class MatchTally : public SceneSystem {
 public:
  // Who broke a building: the player's truck (kPlayer) or rival 1 … 4.
  static constexpr int kPlayer = 0;
  static constexpr int kBreakers = 5;
  static constexpr int kKinds = 4;
  static constexpr int kGrowthStages = 4;

  MatchTally() = default;
  explicit MatchTally(Engine& /*engine*/) { counted_.reserve(kBuildingsExpected); }
  static MatchTally& of(Engine& engine);

  // by: kPlayer, or 1 … 4 for rival N. A building counts once, for whoever
  // reported it first, though a player's and a rival's hammer take it in the same step.
  void building_broken(const SceneObject& building, BuildingKind kind, int by);
  // The player's hammer wrecked rival N (1 … 4).
  void rival_wrecked(int rival);
  // Rival N's hammer (1 … 4) wrecked the player's truck.
  void player_wrecked(int rival);
  // The player's truck reached growth stage 1 … 4.
  void growth_stage_reached(int stage);

  int broken(BuildingKind kind, int by) const { return broken_[static_cast<int>(kind)][by]; }
  int rival_wrecks(int rival) const { return rival_wrecks_[rival - 1]; }
  int player_wrecks(int rival) const { return player_wrecks_[rival - 1]; }
  bool stage_reached(int stage) const { return stages_[stage - 1]; }

 private:
  std::array<std::array<int, kBreakers>, kKinds> broken_{};
  std::array<int, 4> rival_wrecks_{};
  std::array<int, 4> player_wrecks_{};
  std::array<bool, kGrowthStages> stages_{};
  // Creation indices of the buildings counted; room for a city's worth is made with the scene.
  static constexpr std::size_t kBuildingsExpected = 512;
  std::vector<std::uint64_t> counted_;
};

}  // namespace wy
