/*
 * Turns pending points into a balance and sells unlocks for it. Each update banks first and
 * refreshes second, so the row drawn follows the stored keys as they stand that frame. The buy
 * flags start true and are cleared either by a refresh that finds the key already stored or by a
 * purchase.
 */
#include "menus/unlock_shop.hpp"

#include <array>
#include <string>

#include "match/pending_points.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"

namespace wy {
namespace {

// Shops hold a reference to their variant, so both variants live at namespace scope, where they
// outlast the shops.
const ShopVariant kFourItems{4, kUnlockables[2].price};
const ShopVariant kThreeItems{3, 0};

}  // namespace

Buy::Buy() : UnlockShop(kFourItems) {}
Buy11::Buy11() : UnlockShop(kThreeItems) {}

void UnlockShop::update() {
  bank();
  refresh();
}

void UnlockShop::bank() {
  StoredSettings& settings = engine().settings();
  score = saturated_sum(settings.get_int(names::keys::Totallscore), settings.get_int(names::keys::Highscore));
  settings.set_int(names::keys::Highscore, score);
  // Without this reset the next frame's bank() would add the same points again.
  settings.set_int(names::keys::Totallscore, 0);
  show_balance();
}

void UnlockShop::refresh() {
  const std::array<const Ref<SceneObject>*, 4> items = {&Truck1, &Truck2, &Truck3, &tornado4};
  int shown = 0;
  for (int n = 1; n <= variant_.rows && shown == 0; ++n)
    if ((*items[n - 1])->active_in_hierarchy()) shown = n;
  if (shown == 0) return;
  if (shown == 1) {
    show_row(0, true, Playbtn1->active_self());
    return;
  }
  // The first item has no unlock entry, hence the offset: item 3 gives index 1, which selects
  // kUnlockables[1] and buy2.
  const int index = shown - 2;
  if (unlocked(engine().settings(), kUnlockables[index])) for_sale(index) = false;
  if (for_sale(index))
    show_row(shown, false, false);
  else
    show_row(0, false, true);
}

void UnlockShop::show_row(int for_sale, bool play, bool play_unlocked) {
  const std::array<const Ref<SceneObject>*, 3> labels = {&buytext1, &buytext2, &buytext3};
  const std::array<const Ref<SceneObject>*, 3> buttons = {&Buybtn1, &Buybtn2, &Buybtn3};
  for (int n = 2; n <= 4; ++n) {
    (*labels[n - 2])->set_active(n == for_sale);
    (*buttons[n - 2])->set_active(n == for_sale);
  }
  Playbtn->set_active(play);
  Playbtn1->set_active(play_unlocked);
}

void UnlockShop::unlock(int index) {
  const Unlockable& item = kUnlockables[index];
  // The first two unlocks cost the same in both shops; index 2 costs 15000 in Buy.
  const int price = index == 2 ? variant_.fourth_price : item.price;
  if (score < price) {
    NotBought->set_active(true);
    return;
  }
  StoredSettings& settings = engine().settings();
  settings.set_int(item.key, item.unlocked_value);
  for_sale(index) = false;
  Bought->set_active(true);
  Buybtn2->set_active(false);
  if (index > 0) Playbtn1->set_active(true);
  Buybtn1->set_active(false);
  score -= price;
  // The lower balance must be stored, because bank() reloads score from this key: 12000 less 10000
  // is saved as 2000.
  settings.set_int(names::keys::Highscore, score);
  show_balance();
  engine().log_line(std::to_string(score));
}

void UnlockShop::show_balance() { scoretext->text = " " + std::to_string(score); }

bool& UnlockShop::for_sale(int index) { return index == 0 ? buy1 : index == 1 ? buy2 : buy3; }

}  // namespace wy
