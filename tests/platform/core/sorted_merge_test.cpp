/*
 * Checks that merge_sorted brings a second sorted list into the first one in place, with items of
 * the first ahead of equal ones from the second, and without moving the storage when there is
 * room.
 */
#include "platform/core/sorted_merge.hpp"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace wy {
namespace {

// (key, which list it came from): equal keys must keep the kept ones first.
using Item = std::pair<int, char>;

TEST(SortedMerge, MergesIntoOneSortedListWithTheKeptOnesFirstAmongEquals) {
  struct Case {
    std::vector<Item> items;
    std::vector<Item> more;
    std::vector<Item> merged;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{}, {{1, 'm'}, {2, 'm'}}, {{1, 'm'}, {2, 'm'}}},
      {{{1, 'k'}, {2, 'k'}}, {}, {{1, 'k'}, {2, 'k'}}},
      {{{1, 'k'}, {4, 'k'}}, {{5, 'm'}, {6, 'm'}}, {{1, 'k'}, {4, 'k'}, {5, 'm'}, {6, 'm'}}},
      {{{5, 'k'}, {6, 'k'}}, {{1, 'm'}, {2, 'm'}}, {{1, 'm'}, {2, 'm'}, {5, 'k'}, {6, 'k'}}},
      {{{1, 'k'}, {3, 'k'}, {5, 'k'}},
       {{2, 'm'}, {4, 'm'}, {6, 'm'}},
       {{1, 'k'}, {2, 'm'}, {3, 'k'}, {4, 'm'}, {5, 'k'}, {6, 'm'}}},
      {{{2, 'k'}, {2, 'k'}, {3, 'k'}},
       {{1, 'm'}, {2, 'm'}, {3, 'm'}},
       {{1, 'm'}, {2, 'k'}, {2, 'k'}, {2, 'm'}, {3, 'k'}, {3, 'm'}}},
  };
  // Compares keys only. Comparing whole pairs would put 'k' before 'm' by itself and hide a merge
  // that mixes up equals.
  const auto by_key = [](const Item& a, const Item& b) { return a.first < b.first; };
  for (const Case& c : cases) {
    std::vector<Item> items = c.items;
    merge_sorted(items, c.more, by_key);
    EXPECT_EQ(items, c.merged) << c.items.size() << " kept, " << c.more.size() << " more";
  }
}

TEST(SortedMerge, NeedsNoNewRoomWhenTheListHasIt) {
  std::vector<int> items{1, 4, 9};
  items.reserve(8);
  const int* room = items.data();
  merge_sorted(items, std::vector<int>{0, 5, 10}, [](int a, int b) { return a < b; });
  EXPECT_EQ(items, (std::vector<int>{0, 1, 4, 5, 9, 10}));
  // Three and three items fit into the reserved eight, so the vector must not reallocate and
  // pointers to its storage stay valid.
  EXPECT_EQ(items.data(), room);
}

}  // namespace
}  // namespace wy
