#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace wy {

// Merges the sorted `more` into the sorted `items`, equal ones of `items` first, from the back
// so that no buffer is needed beyond the room `items` grows by: std::inplace_merge takes a
// fresh one from the heap at every call.
template <class T, class Less>
void merge_sorted(std::vector<T>& items, const std::vector<T>& more, Less less) {
  std::size_t kept = items.size();
  std::size_t added = more.size();
  items.resize(kept + added);
  std::size_t out = kept + added;
  while (added > 0) {
    if (kept > 0 && less(more[added - 1], items[kept - 1]))
      items[--out] = std::move(items[--kept]);
    else
      items[--out] = more[--added];
  }
}

}  // namespace wy
