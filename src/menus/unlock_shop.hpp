#pragma once

#include "platform/core/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// What sets the two shops apart: how many display items have a row of buttons, and what the
// fourth item costs (Buy11 gives it away to any balance that is not negative).
struct ShopVariant {
  int rows;
  int fourth_price;
};

// The unlock shop beside a selection screen's selector. Every frame it banks the pending
// points into the balance ("Highscore") and zeroes them, then shows, for the first display
// item that is active, a play button, or its price label and buy button while it is for sale.
// Buy1 … Buy3 spend the balance on the second, third and fourth item and store its unlock key.
class UnlockShop : public Component {
 public:
  int score = 0;
  Ref<SceneObject> buytext1;
  Ref<SceneObject> buytext2;
  Ref<SceneObject> buytext3;
  Ref<SceneObject> Buybtn1;
  Ref<SceneObject> Buybtn2;
  Ref<SceneObject> Buybtn3;
  Ref<SceneObject> Playbtn;
  Ref<SceneObject> Bought;
  Ref<SceneObject> NotBought;
  Ref<SceneObject> Playbtn1;
  Ref<SceneObject> Truck1;
  Ref<SceneObject> Truck2;
  Ref<SceneObject> Truck3;
  Ref<SceneObject> tornado4;
  Ref<Text> scoretext;
  bool buy1 = true;  // the second item is for sale in this visit
  bool buy2 = true;
  bool buy3 = true;

  void start() override { bank(); }
  void update() override;
  void Buy1() { unlock(0); }
  void Buy2() { unlock(1); }
  void Buy3() { unlock(2); }

 protected:
  explicit UnlockShop(const ShopVariant& variant) : variant_(variant) {}

 private:
  void bank();
  void refresh();
  // Shows the price label and buy button of item 2 … 4 (0: none), and which play button.
  void show_row(int for_sale, bool play, bool play_unlocked);
  void unlock(int index);
  void show_balance();
  bool& for_sale(int index);

  const ShopVariant& variant_;
};

// The four-item truck screen's shop.
class Buy : public UnlockShop {
 public:
  Buy();
};

// The three-item screen's shop: no row for the fourth item, which it unlocks for nothing.
class Buy11 : public UnlockShop {
 public:
  Buy11();
};

}  // namespace wy
