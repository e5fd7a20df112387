/*
 * Applies the truck and weapon choices, carried between scenes in static fields, to the match
 * scene. The truck start() must run first, because the weapon start() finds its truck by which one
 * is active.
 */
#include "menus/carry_over.hpp"

#include <array>
#include <string>

#include "match/match_controller.hpp"
#include "menus/selection.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"

namespace wy {

void DataImplementation::start() {
  carSelected = DataHandler::carSel;
  engine().log_line(std::to_string(carSelected));
  // The fallback to Truck1 changes only this local copy; carSelected keeps the choice as carried.
  int item = carSelected;
  if (item >= 2 && item <= 4 && !truck_unlocked(engine().settings(), item)) {
    engine().log_line("Truck " + std::to_string(item) + " is locked: Truck1 plays");
    item = 1;
  }
  if (item < 0 || item > 4) return;
  const std::array<const Ref<SceneObject>*, 4> trucks = {&Truck1, &Truck2, &Truck3, &Tornado4};
  const int shown = item == 0 ? 1 : item;
  for (int n = 1; n <= 4; ++n) (*trucks[n - 1])->set_active(n == shown);
  scoremanager::_instance->player = *trucks[shown - 1];
}

void DataImplementation1::start() {
  carSelected = DataHandler1::carSel;
  engine().log_line(std::to_string(carSelected));
  const std::array<const Ref<SceneObject>*, 4> players = {&player1, &player2, &player3, &player4};
  const std::array<const std::vector<Ref<SceneObject>>*, 4> weapons = {&weapons1, &weapons2, &weapons3, &weapons4};
  // With no choice made, this loop does all the work, and the loop below stops at the first active
  // truck without showing more.
  if (carSelected == 0)
    for (std::size_t i = 0; i < players.size(); ++i)
      if ((*players[i])->active_in_hierarchy()) weapons[i]->at(0)->set_active(true);
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (!(*players[i])->active_in_hierarchy()) continue;
    // Choices count from 1 and the lists from 0: choice 2 with player3 active shows weapons3[1].
    if (carSelected >= 1 && carSelected <= 3)
      weapons[i]->at(static_cast<std::size_t>(carSelected) - 1)->set_active(true);
    return;
  }
}

}  // namespace wy
