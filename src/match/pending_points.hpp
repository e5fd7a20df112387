#pragma once

#include <algorithm>
#include <climits>

#include "match/stored_keys.hpp"
#include "platform/storage/stored_settings.hpp"

namespace wy {

// Sums of stored points saturate: a stored value may be anywhere up to the limit of an int.
inline int saturated_sum(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// Every award adds to the pending points ("Totallscore") that the unlock shop banks, so an
// award never wipes one the player has not banked yet.
inline void add_pending_points(StoredSettings& settings, int points) {
  settings.set_int(names::keys::Totallscore, saturated_sum(settings.get_int(names::keys::Totallscore), points));
}

}  // namespace wy
