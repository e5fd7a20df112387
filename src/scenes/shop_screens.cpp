/*
 * Builds the shared parts of a selection screen as children of its canvas and wires them to the
 * caller's shop and selector. add_shop_screens runs the whole job: it makes the price, buy and
 * play row first, then the two result panels, then the purchase panel, and last the top bar. The
 * panels come before the buttons and components that need a reference to them. Each button carries
 * an action string and a callback, and the shop's Ref fields receive the objects it is to work
 * with.
 */
#include "scenes/shop_screens.hpp"

#include <string>

#include "menus/navigation.hpp"
#include "menus/selection.hpp"
#include "menus/unlock_shop.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/screen_kit.hpp"
#include "store/package_prices.hpp"
#include "store/point_packages.hpp"

namespace wy::scenes {
namespace {

using namespace kit;

constexpr glm::vec2 kBackSize{190.0f, 80.0f};
constexpr glm::vec2 kPlusSize{80.0f, 80.0f};
constexpr float kTitleBelowTop = 94.0f;
constexpr int kTitleSize = 44;
// The row splits about the canvas's middle: the buy button centred at 122 and 220 wide starts at
// 12, and the price ends at -12, leaving 24 between them.
constexpr float kRowY = -282.0f;
constexpr float kPriceRight = -12.0f;  // the price's right end, left of its buy button
constexpr glm::vec2 kBuySize{220.0f, 96.0f};
constexpr float kBuyX = 122.0f;

// Two columns at -160 and 160 leave 20 between packages 300 wide; rows 110 apart leave 14 between
// packages 96 high.
constexpr glm::vec2 kPackageSize{300.0f, 96.0f};
constexpr float kPackageColumn = 160.0f;
constexpr float kPackageRows[4] = {165.0f, 55.0f, -55.0f, -165.0f};
constexpr float kPointsRise = 12.0f;  // a package's points over its price
constexpr float kPriceDrop = -30.0f;
constexpr glm::vec4 kVideoColour{0.36f, 0.80f, 0.40f, 1.0f};

// Turns a component and a method into a button callback. The callback outlives this call, so it
// keeps a Ref rather than the parameter itself. Both arguments must give the same C: a derived
// component with a base class's method does not compile.
template <class C>
std::function<void()> call(C& component, void (C::*operation)()) {
  return [ref = Ref<C>(component), operation] { (ref.get()->*operation)(); };
}

// Unpacks a Binding supplied by the scene, as for back and play; buttons whose target is a
// component at hand use call() instead.
Button& bound_button(Engine& engine, SceneObject& parent, const Binding& b, glm::vec2 position,
                     glm::vec2 size = kButtonSize, int font = kButtonFont) {
  return button(engine, parent, b.name, b.caption, position, b.action, b.operation, size, font);
}

// A panel with a card, a title and a line: what an unlock or a refusal says.
SceneObject& result_panel(Engine& engine, SceneObject& canvas, const char* name, const char* title, const char* line,
                          glm::vec2 card_size) {
  // The kit:: is needed: inside its own initializer, a plain "panel" would mean the variable being
  // declared.
  SceneObject& panel = kit::panel(engine, canvas, name, false);
  dim_behind(panel, kDim);
  card(engine, panel, std::string(name) + "card", {0.0f, 0.0f}, card_size);
  // Both texts hang from the card's top edge: a card 300 high has its title at 150 - 60 = 90 and
  // its line at 30.
  label(engine, panel, std::string(name) + "title", title, {0.0f, card_size.y / 2 - 60.0f}, kTitleSize).colour = kGold;
  label(engine, panel, std::string(name) + "line", line, {0.0f, card_size.y / 2 - 120.0f}, kBodyFont).bold = false;
  return panel;
}

// Gives the panel a PanelSwitch of its own, on an object outside the panel, and a button on the
// panel that calls its Close. The name also forms the switch object's name, so it should differ
// between panels.
Button& close_button(Engine& engine, SceneObject& panel, const std::string& name, const char* caption,
                     glm::vec2 position) {
  auto& close = engine.create(name + "switch").add<PanelSwitch>();
  close.panel = panel;
  Button& b = button(engine, panel, name, caption, position, button_action("PanelSwitch", "Close"),
                     call(close, &PanelSwitch::Close));
  b.answers_back = true;
  return b;
}

void add_top_bar(Engine& engine, SceneObject& canvas, UnlockShop& shop, const ShopScreen& screen,
                 SceneObject& purchases) {
  Text& title = label(engine, canvas, "title", screen.title, {0.0f, -kTitleBelowTop}, kTitleSize, kTop);
  // The anchor makes the position count from the canvas's top edge, so -94 lies 94 below it.
  title.anchor = kTop;
  title.colour = kGold;

  Button& back = bound_button(engine, canvas, screen.back, {0.0f, 0.0f}, kBackSize, 40);
  anchor_button(back, kTopLeft, kTopLeft);
  back.answers_back = true;

  auto& open = engine.create("getpointsswitch").add<PanelSwitch>();
  open.panel = purchases;
  Button& plus = button(engine, canvas, "getpoints", "+", {0.0f, 0.0f}, button_action("PanelSwitch", "Open"),
                        call(open, &PanelSwitch::Open), kPlusSize, 56);
  anchor_button(plus, kTopRight, kTopRight);
  // Counted from the right edge, x is -80 - 16 = -96, which keeps the heading and the balance 16
  // clear of the plus button.
  Text& heading = label(engine, canvas, "balancetitle", "POINTS", {-kPlusSize.x - 16.0f, -6.0f}, 20, kTopRight);
  heading.anchor = kTopRight;
  heading.bold = false;
  Text& balance = label(engine, canvas, "scoretext", "", {-kPlusSize.x - 16.0f, -30.0f}, 40, kTopRight);
  balance.anchor = kTopRight;
  shop.scoretext = balance;
}

// The seven packages two by two, the rewarded video in the eighth place.
SceneObject& add_purchase_panel(Engine& engine, SceneObject& canvas) {
  // The store, the prices and Managing sit on objects of their own, not under the panel, so the
  // panel's active state does not reach them.
  auto& store = engine.create("IAPController").add<IAPController>();
  auto& prices = engine.create("PackagePrices").add<PackagePrices>();
  SceneObject& panel = kit::panel(engine, canvas, "inapppanel", false);
  dim_behind(panel, kDim);
  card(engine, panel, "inappcard", {0.0f, -5.0f}, {660.0f, 650.0f});
  label(engine, panel, "inapptitle", "GET POINTS", {0.0f, 268.0f}, 48).colour = kGold;
  auto& managing = engine.create("Managing").add<Managing>();
  managing.inapppanel = panel;
  button(engine, panel, "cross", "X", {282.0f, 266.0f}, button_action("Managing", "cross"),
         call(managing, &Managing::cross), {72.0f, 72.0f}, 40)
      .answers_back = true;

  using Buy = void (IAPController::*)();
  // buys, names and IAPController::kPackages share the index n, so a change of order must be made
  // in all three.
  const Buy buys[7] = {&IAPController::buy1, &IAPController::Buy2, &IAPController::Buy3, &IAPController::Buy4,
                       &IAPController::Buy5, &IAPController::Buy6, &IAPController::Buy7};
  const char* names[7] = {"buy1", "Buy2", "Buy3", "Buy4", "Buy5", "Buy6", "Buy7"};
  for (int n = 0; n < 8; ++n) {
    // Even n goes left and odd n right, and n / 2 picks the row: n = 5 lands at (160, -55).
    const glm::vec2 at{(n % 2 == 0 ? -1.0f : 1.0f) * kPackageColumn, kPackageRows[n / 2]};
    // The eighth place must leave the loop here, since buys and names have no entry 7.
    if (n == 7) {
      button(engine, panel, "Watchvideo", "VIDEO +500", at, button_action("Managing", "Watchvideo"),
             call(managing, &Managing::Watchvideo), kPackageSize, 36)
          .colour = kVideoColour;
      break;
    }
    const std::string caption = "+" + std::to_string(IAPController::kPackages[n].points);
    Button& package = button(engine, panel, names[n], caption, at, button_action("IAPController", names[n]),
                             call(store, buys[n]), kPackageSize, 38);
    package.object().get<Text>()->position.y += kPointsRise;
    // The position includes at although the label is the button's child. For n = 0 the price
    // stands at 165 - 30 = 135, under the points raised by 12.
    prices.prices[n] =
        label(engine, package.object(), "price" + std::to_string(n + 1), "", at + glm::vec2(0.0f, kPriceDrop), 22);
  }
  label(engine, panel, "inappnote", "Points go to your balance as soon as the store confirms.", {0.0f, -262.0f}, 22)
      .bold = false;
  return panel;
}

}  // namespace

// selector_class goes into the action strings alone; the callbacks call the given selector
// directly, so the two must agree.
void add_stepper(Engine& engine, SceneObject& canvas, ItemSelector& selector, const char* selector_class) {
  button(engine, canvas, "previus", "<", {-kStepperX, 0.0f}, button_action(selector_class, "previus"),
         call(selector, &ItemSelector::previus), glm::vec2(kStepperSize), 56);
  button(engine, canvas, "Next", ">", {kStepperX, 0.0f}, button_action(selector_class, "Next"),
         call(selector, &ItemSelector::Next), glm::vec2(kStepperSize), 56);
}

void add_shop_screens(Engine& engine, SceneObject& canvas, UnlockShop& shop, const ShopScreen& screen) {
  const std::string shop_class = screen.shop_class;
  void (UnlockShop::*buys[3])() = {&UnlockShop::Buy1, &UnlockShop::Buy2, &UnlockShop::Buy3};
  // Pointers to the shop's fields let one loop fill them. Index 0 belongs to the second item, as
  // the first has no price.
  Ref<SceneObject>* labels[3] = {&shop.buytext1, &shop.buytext2, &shop.buytext3};
  Ref<SceneObject>* buttons[3] = {&shop.Buybtn1, &shop.Buybtn2, &shop.Buybtn3};
  for (int n = 0; n < 3; ++n) {
    const std::string index = std::to_string(n + 1);
    Text& price = label(engine, canvas, "buytext" + index, std::to_string(screen.prices[n]) + " POINTS",
                        {kPriceRight, kRowY}, 34, kRight);
    price.colour = kGold;
    // The three prices share one spot, as do the three buy buttons, so all start inactive and no
    // more than one pair may be active at once.
    price.object().set_active(false);
    *labels[n] = price.object();
    Button& buy = button(engine, canvas, "Buybtn" + index, "BUY", {kBuyX, kRowY},
                         button_action(shop_class, "Buy" + index), call(shop, buys[n]), kBuySize);
    buy.object().set_active(false);
    *buttons[n] = buy.object();
  }
  // The row starts with this play button alone, the one part of it left active.
  shop.Playbtn = bound_button(engine, canvas, screen.play, {0.0f, kRowY}).object();
  // A copy, because screen is const. The second button differs in name only, "Playbtn" becoming
  // "Playbtn1", and keeps the same place, action and operation.
  Binding unlocked_play = screen.play;
  unlocked_play.name += "1";
  shop.Playbtn1 = bound_button(engine, canvas, unlocked_play, {0.0f, kRowY}).object();
  shop.Playbtn1->set_active(false);

  SceneObject& bought = result_panel(engine, canvas, "Bought", "UNLOCKED!", screen.unlocked_line, {560.0f, 300.0f});
  close_button(engine, bought, "Boughtok", "OK", {0.0f, -70.0f});
  shop.Bought = bought;
  SceneObject& not_bought = result_panel(engine, canvas, "NotBought", "NOT ENOUGH POINTS",
                                         "Win matches, or get points here.", {600.0f, 320.0f});
  close_button(engine, not_bought, "NotBoughtclose", "CLOSE", {140.0f, -80.0f});
  shop.NotBought = not_bought;

  // Made before Ok and the top bar, which both take a reference to it: one panel serves the GET
  // POINTS button and the plus button.
  SceneObject& purchases = add_purchase_panel(engine, canvas);
  auto& ok = engine.create("Ok").add<Ok>();
  ok.Panel = not_bought;
  ok.InApppanelon = purchases;
  button(engine, not_bought, "Off", "GET POINTS", {-140.0f, -80.0f}, button_action("Ok", "Off"), call(ok, &Ok::Off),
         kButtonSize, 34);
  add_top_bar(engine, canvas, shop, screen, purchases);
}

}  // namespace wy::scenes
