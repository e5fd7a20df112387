/*
 * Builds the truck selection screen. Four display trucks stand on one turntable, and the selector,
 * the shop and the shown name are given the same objects in the same order, so an index means the
 * same truck in each. The canvas then gets the name label, the stepper, the numbered buttons and
 * the shop screens, which act on those components and so come after them.
 */
#include "scenes/selection_scene.hpp"

#include <string>

#include "match/stored_keys.hpp"
#include "menus/navigation.hpp"
#include "menus/selection.hpp"
#include "menus/unlock_shop.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/scene_models.hpp"
#include "scenes/screen_kit.hpp"
#include "scenes/shop_screens.hpp"
#include "scenes/showroom.hpp"

namespace wy::scenes {
namespace {

using namespace kit;

constexpr const char* kTruckNames[4] = {"PICKUP", "DUMP TRUCK", "MONSTER TRUCK", "BOX VAN"};

void add_direct_selections(Engine& engine, SceneObject& canvas, CarSelector& selector, ShownItemName& shown) {
  const Ref<CarSelector> ref(selector);
  // Each pointer must stay in step with the operation name built from n + 1 below: n = 0 gives
  // "Truck1Select" and Truck1Select.
  void (ItemSelector::*selects[4])() = {&ItemSelector::Truck1Select, &ItemSelector::Truck2Select,
                                        &ItemSelector::Truck3Select, &ItemSelector::Truck4Select};
  for (int n = 0; n < 4; ++n) {
    const std::string operation = "Truck" + std::to_string(n + 1) + "Select";
    // Subtracting 1.5 centres the row: the four buttons sit at -1.5, -0.5, 0.5 and 1.5 spacings.
    const float x = (static_cast<float>(n) - 1.5f) * kChipSpacing;
    // The lambda outlives this function, so it copies the Ref and the one method pointer instead
    // of referring to the local array.
    shown.selections.emplace_back(button(
        engine, canvas, operation, std::to_string(n + 1), {x, kChipsY}, button_action("CarSelector", operation),
        [ref, select = selects[n]] { (ref.get()->*select)(); }, glm::vec2(kChipSize), 32));
  }
}

}  // namespace

void build_selection(Engine& engine) {
  // The holder first: it must be registered before the selector reports to it.
  engine.create("DataHandler").add<DataHandler>();
  auto& selector = engine.create("CarSelector").add<CarSelector>();
  auto& shop = engine.create("Buy").add<Buy>();
  auto& levels = engine.create("LevelLoad").add<LevelLoad>();

  SceneObject& turntable = add_showroom(engine);
  Ref<SceneObject>* selector_items[4] = {&selector.Truck1, &selector.Truck2, &selector.Truck3, &selector.torando4};
  Ref<SceneObject>* shop_items[4] = {&shop.Truck1, &shop.Truck2, &shop.Truck3, &shop.tornado4};
  const char* item_names[4] = {"Truck1", "Truck2", "Truck3", "torando4"};
  auto& shown_name = engine.create("ShownItemName").add<ShownItemName>();
  for (int n = 0; n < 4; ++n) {
    const DisplayTruck truck = add_display_truck(engine, turntable, item_names[n], n, models::palette::kPlayerPaint);
    // Kind 0 puts the hammer on each displayed truck, as the choice of weapon has its own scene.
    models::add_weapon_model(engine, truck.arm, 0, std::string(item_names[n]) + " Weapon");
    SceneObject& item = truck.item;
    // Only the first truck starts visible, which matches the label's starting text,
    // kTruckNames[0].
    item.set_active(n == 0);
    *selector_items[n] = *shop_items[n] = item;
    shown_name.items.emplace_back(item, kTruckNames[n]);
  }

  SceneObject& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  shown_name.label = label(engine, canvas, "itemname", kTruckNames[0], {0.0f, kItemNameY}, 34);
  add_stepper(engine, canvas, selector, "CarSelector");
  add_direct_selections(engine, canvas, selector, shown_name);

  const Ref<LevelLoad> to(levels);
  // MENU runs LoadLevel and CHOOSE runs Quit. The name given to button_action repeats the method
  // the lambda calls, so change the two together. The lambdas hold a Ref by value because they run
  // after this function has returned.
  ShopScreen screen{
      .title = "CHOOSE YOUR TRUCK",
      .shop_class = "Buy",
      .prices = {kUnlockables[0].price, kUnlockables[1].price, kUnlockables[2].price},
      .unlocked_line = "Your new truck is ready to drive.",
      .back = {"LoadLevel", "MENU", button_action("LevelLoad", "LoadLevel"), [to] { to->LoadLevel(); }},
      .play = {"Playbtn", "CHOOSE", button_action("LevelLoad", "Quit"), [to] { to->Quit(); }},
  };
  add_shop_screens(engine, canvas, shop, screen);
}

}  // namespace wy::scenes
