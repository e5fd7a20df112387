#include "menus/unlock_shop.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "match/stored_keys.hpp"
#include "menus/selection.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/test_store.hpp"
#include "platform/ui/button.hpp"
#include "scenes/scene_list.hpp"
#include "store/point_packages.hpp"

namespace wy::test {
namespace {

namespace keys = names::keys;

// The two selection screens as the game builds them: the truck screen's shop "Buy", the weapon
// screen's "Buy11".
class UnlockShopTest : public ::testing::Test {
 protected:
  // The screen of Shop opened on stored, showing item shown_item as the player would.
  template <class Shop>
  void open(int shown_item = 1) {
    engine.emplace(scenes::build_list(), nullptr);
    for (const auto& [key, value] : stored) engine->settings().set_int(key, value);
    const bool trucks = std::is_same_v<Shop, Buy>;
    engine->load_scene_now(trucks ? names::scenes::Selection : names::scenes::Weaponselection);
    engine->run_frame();
    shop = engine->find_required(trucks ? "Buy" : "Buy11").get<UnlockShop>();
    if (shown_item != 1) show_item(shown_item);
  }

  const Ref<SceneObject>& item(int n) {
    const Ref<SceneObject>* items[] = {&shop->Truck1, &shop->Truck2, &shop->Truck3, &shop->tornado4};
    return *items[n - 1];
  }

  // Through the truck screen's direct selections, which change the display only, or the weapon
  // screen's stepper, from its first press on.
  void show_item(int n) {
    if (SceneObject* select = engine->find("Truck" + std::to_string(n) + "Select")) {
      select->get<Button>()->click();
    } else {
      while (engine->find_required("CarSelector1").get<ItemSelector>()->count < n) click("Next");
    }
    engine->run_frame();
  }

  void click(const char* button) { engine->find_required(button).get<Button>()->click(); }

  // The labels and buttons that show: buytext1-3, Buybtn1-3, Playbtn, Playbtn1 as 0s and 1s.
  std::string row() {
    std::string s;
    for (const Ref<SceneObject>* o : {&shop->buytext1, &shop->buytext2, &shop->buytext3, &shop->Buybtn1, &shop->Buybtn2,
                                      &shop->Buybtn3, &shop->Playbtn, &shop->Playbtn1})
      s += (*o)->active_self() ? "1" : "0";
    return s;
  }

  int get(const char* key) { return engine->settings().get_int(key); }

  std::vector<std::pair<const char*, int>> stored;
  std::optional<Engine> engine;
  UnlockShop* shop = nullptr;
};

TEST_F(UnlockShopTest, ThePendingPointsAreBankedOnOpeningAndOnEveryFrameAfter) {
  stored = {{keys::Totallscore, 500}, {keys::Highscore, 1000}};
  open<Buy>();
  EXPECT_EQ(get(keys::Highscore), 1500);
  EXPECT_EQ(get(keys::Totallscore), 0);
  EXPECT_EQ(shop->scoretext->text, " 1500");
  engine->settings().set_int(keys::Totallscore, 20000);  // a package bought on this screen
  engine->run_frame();
  EXPECT_EQ(get(keys::Highscore), 21500);
  EXPECT_EQ(get(keys::Totallscore), 0);
  EXPECT_EQ(shop->scoretext->text, " 21500");
}

// The row of each shown item, for sale and unlocked: buytext1-3, Buybtn1-3, Playbtn, Playbtn1.
TEST_F(UnlockShopTest, EachShownItemShowsItsPriceAndBuyButtonUntilUnlockedThenThePlayButton) {
  struct Row {
    int item;
    bool unlocked;
    const char* buy;
    const char* buy11;  // nullptr: the weapon screen has no fourth item
  };
  const Row rows[] = {
      {1, false, "00000010", "00000010"}, {2, false, "10010000", "10010000"}, {2, true, "00000001", "00000001"},
      {3, false, "01001000", "01001000"}, {3, true, "00000001", "00000001"},  {4, false, "00100100", nullptr},
      {4, true, "00000001", nullptr},
  };
  for (const Row& r : rows) {
    for (bool eleven : {false, true}) {
      SCOPED_TRACE(std::to_string(r.item) + (r.unlocked ? " unlocked" : " for sale") + (eleven ? " Buy11" : " Buy"));
      stored.clear();
      for (const Unlockable& u : kUnlockables)
        if (u.item == r.item && r.unlocked) stored.push_back({u.key, u.unlocked_value});
      if (eleven && r.buy11 == nullptr) continue;  // the weapon screen has no fourth item
      eleven ? open<Buy11>(r.item) : open<Buy>(r.item);
      EXPECT_EQ(row(), eleven ? r.buy11 : r.buy);
    }
  }
}

TEST_F(UnlockShopTest, BackOnTheFirstItemAfterAnUnlockedOneBothPlayButtonsShow) {
  stored = {{keys::lock1, 1}};
  open<Buy>(2);
  show_item(1);
  EXPECT_EQ(row(), "00000011");
}

TEST_F(UnlockShopTest, AKeyHoldingAnotherValueCountsAsLocked) {
  stored = {{keys::lock2, 1}};
  open<Buy>(3);
  EXPECT_EQ(row(), "01001000");
}

// Each item at exactly its price and one below: unlocked with the price spent, or refused
// with nothing stored.
TEST_F(UnlockShopTest, AnItemUnlocksAtExactlyItsPriceAndNotOneBelow) {
  for (const Unlockable& u : kUnlockables) {
    for (int balance : {u.price, u.price - 1}) {
      SCOPED_TRACE(std::to_string(u.item) + " with " + std::to_string(balance));
      stored = {{keys::Highscore, balance}};
      open<Buy>(u.item);
      click(("Buybtn" + std::to_string(u.item - 1)).c_str());
      const bool bought = balance == u.price;
      EXPECT_EQ(shop->Bought->active_self(), bought);
      EXPECT_EQ(shop->NotBought->active_self(), !bought);
      EXPECT_EQ(get(u.key), bought ? u.unlocked_value : 0);
      EXPECT_EQ(get(keys::Highscore), bought ? 0 : balance);
      EXPECT_EQ(shop->scoretext->text, bought ? " 0" : " " + std::to_string(balance));
      engine->run_frame();
      EXPECT_EQ(row(), bought ? "00000001" : u.item == 2 ? "10010000" : u.item == 3 ? "01001000" : "00100100");
    }
  }
}

TEST_F(UnlockShopTest, TheThreeItemShopGivesTheFourthAwayToAnyBalanceAndChargesTheOthers) {
  stored = {{keys::Highscore, 0}};
  open<Buy11>(1);
  click("Buybtn3");  // hidden on every row; bound all the same
  EXPECT_EQ(get(keys::lock3), 3);
  EXPECT_EQ(get(keys::Highscore), 0);
  EXPECT_TRUE(shop->Bought->active_self());
  EXPECT_TRUE(shop->Playbtn1->active_self());
  click("Buybtn1");
  EXPECT_TRUE(shop->NotBought->active_self());
  EXPECT_EQ(get(keys::lock1), 0);
}

// Both shops read the same keys: the second truck bought on its screen unlocks the second weapon.
TEST_F(UnlockShopTest, AnUnlockBoughtOnTheTruckScreenCountsOnTheWeaponScreen) {
  stored = {{keys::Highscore, 5000}};
  open<Buy>(2);
  click("Buybtn1");
  ASSERT_EQ(get(keys::lock1), 1);
  engine->load_scene_now(names::scenes::Weaponselection);
  engine->run_frame();
  shop = engine->find_required("Buy11").get<UnlockShop>();
  show_item(2);
  EXPECT_EQ(row(), "00000001");
  show_item(3);
  EXPECT_EQ(row(), "01001000");
}

// A package bought on the truck screen, from the scripted store and from the desktop's, where the
// player confirms it on the store's card: the purchase adds to the pending points, and the shop
// banks them on the next frame. The desktop's lists its prices on the packages.
TEST_F(UnlockShopTest, APackageBoughtOnTheTruckScreenIsBankedOnTheFrameAfterItsGrant) {
  for (const bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop" : "scripted");
    install_purchasing(desktop ? std::make_unique<TestStore>() : nullptr);
    IAPController::reset_process_state();
    stored = {{keys::Highscore, 1000}};
    open<Buy>();
    engine->run_frame();  // the store answers the screen's initialisation
    EXPECT_EQ(engine->find_required("price6").get<Text>()->text, desktop ? "FREE" : "");
    click("getpoints");
    ASSERT_TRUE(engine->find_required("inapppanel").active_in_hierarchy());
    click("Buy6");
    if (desktop) {
      engine->run_frame();
      EXPECT_EQ(get(keys::Highscore), 1000) << "nothing before the player says BUY";
      click("TestStoreBuy");
    }
    engine->run_frame();  // the purchase is granted at the start of this frame and banked in it
    EXPECT_EQ(get(keys::Highscore), 21000);
    EXPECT_EQ(get(keys::Totallscore), 0);
    EXPECT_EQ(shop->scoretext->text, " 21000");
  }
}

// Too few points: the refusal leads on to the purchase panel, or closes; an unlock's panel closes.
TEST_F(UnlockShopTest, TheTruckScreensPanelsCloseOrLeadOnToThePurchasePanel) {
  stored = {{keys::Highscore, 4999}};
  open<Buy>(2);
  click("Buybtn1");
  ASSERT_TRUE(shop->NotBought->active_self());
  click("NotBoughtclose");
  EXPECT_FALSE(shop->NotBought->active_self());
  click("Buybtn1");
  click("Off");
  EXPECT_FALSE(shop->NotBought->active_self());
  SceneObject& purchases = engine->find_required("inapppanel");
  EXPECT_TRUE(purchases.active_self());
  click("cross");
  EXPECT_FALSE(purchases.active_self());
  engine->settings().set_int(keys::Totallscore, 1);
  engine->run_frame();
  click("Buybtn1");
  ASSERT_TRUE(shop->Bought->active_self());
  click("Boughtok");
  EXPECT_FALSE(shop->Bought->active_self());
}

}  // namespace
}  // namespace wy::test
