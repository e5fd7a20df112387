/*
 * Steps through display items and reports the position to a holder that outlives the scene. Both
 * selectors share this code and differ only in their variant.
 */
#include "menus/selection.hpp"

#include <algorithm>

namespace wy {
namespace {

void report_truck(int item) { DataHandler::_instance->selectCar(item); }
void report_weapon(int item) { DataHandler1::_instance->selectCar(item); }

// Selectors keep a reference to their variant, so these must live as long as any selector does.
const SelectorVariant kTruckSelector{4, true, report_truck};
const SelectorVariant kWeaponSelector{3, false, report_weapon};

}  // namespace

CarSelector::CarSelector() : ItemSelector(kTruckSelector) {}
CarSelector1::CarSelector1() : ItemSelector(kWeaponSelector) {}

void ItemSelector::start() { show(1, variant_.hides_fourth); }

void ItemSelector::update() {
  // While count is 0 nothing is reported, and a direct selection stays on display.
  if (count < 1 || count > variant_.items) return;
  show(count, count == 4 || variant_.hides_fourth);
  variant_.report(count);
}

void ItemSelector::Next() { count = std::min(count + 1, variant_.items); }

// From 0, the first press of either button gives 1.
void ItemSelector::previus() { count = std::max(count - 1, 1); }

void ItemSelector::show(int item, bool touch_fourth) {
  Truck1->set_active(item == 1);
  Truck2->set_active(item == 2);
  Truck3->set_active(item == 3);
  if (touch_fourth) torando4->set_active(item == 4);
  carSelected = item;
}

}  // namespace wy
