// The map that keeps the nodes of lost keys for new ones: whatever keys come and go, it holds
// exactly the values it was given, in key order.
#include "platform/storage/kept_values.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wy {
namespace {

TEST(KeptValues, AssignHoldsExactlyWhatItWasGivenAsKeysComeAndGo) {
  const std::string long_name(40, 'n');  // beyond a short string's room
  const std::vector<SettingValues> states = {
      {{"b", 2}, {"d", 4}},
      {{"b", 3}, {"d", std::string("four")}},                      // same keys, new values and kinds
      {{"a", 1}, {"b", 3}, {"c", long_name}, {"d", 4}, {"e", 5}},  // keys before, between and after
      {{"c", 7}},                                                  // most keys lost
      {},
      {{"Myscore", 10}, {"enemy1score", 20}, {"name1", long_name}},
      {{"Myscore", 30}, {"Totallscore", 40}, {"name1", std::string("Rusty")}},
  };
  KeptValues kept;
  for (std::size_t i = 0; i < states.size(); ++i) {
    kept.assign(states[i]);
    EXPECT_EQ(kept.values, states[i]) << "state " << i;
  }
}

TEST(KeptValues, ASlotForANewKeyHoldsZeroAndAnErasedKeyIsGone) {
  KeptValues kept;
  kept.assign({{"a", 1}, {"m", 2}, {"z", 3}});
  EXPECT_TRUE(kept.erase("m"));
  EXPECT_FALSE(kept.erase("m"));
  EXPECT_EQ(kept.slot("a"), SettingValue(1));
  SettingValue& fresh = kept.slot("k");  // in the erased key's node
  EXPECT_EQ(fresh, SettingValue(0));
  fresh = std::string("kept");
  kept.slot("zz") = 9;
  const SettingValues expected = {{"a", 1}, {"k", std::string("kept")}, {"z", 3}, {"zz", 9}};
  EXPECT_EQ(kept.values, expected);
}

}  // namespace
}  // namespace wy
