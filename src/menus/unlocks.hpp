#pragma once

#include <array>

#include "match/stored_keys.hpp"
#include "platform/storage/stored_settings.hpp"

namespace wy {

// The second, third and fourth trucks: the price the shop asks, and the key that holds the
// item's own number once it is bought (any other value means locked).
struct Unlockable {
  int item;  // 2 … 4
  int price;
  const char* key;
  int unlocked_value;
};
inline constexpr std::array<Unlockable, 3> kUnlockables = {{
    {2, 5000, names::keys::lock1, 1},
    {3, 10000, names::keys::lock2, 2},
    {4, 15000, names::keys::lock3, 3},
}};

inline bool unlocked(const StoredSettings& settings, const Unlockable& item) {
  return settings.get_int(item.key) == item.unlocked_value;
}

// The first truck is always playable; the others once bought.
inline bool truck_unlocked(const StoredSettings& settings, int item) {
  for (const Unlockable& u : kUnlockables)
    if (u.item == item) return unlocked(settings, u);
  return item == 1;
}

}  // namespace wy
