#pragma once

#include <array>
#include <functional>
#include <string>

namespace wy {
class Engine;
class ItemSelector;
class SceneObject;
class UnlockShop;
}  // namespace wy

namespace wy::scenes {

// What a button of a selection screen does, as the scene binds it.
struct Binding {
  std::string name;  // the button's object
  std::string caption;
  std::string action;  // see button_action
  std::function<void()> operation;
};

struct ShopScreen {
  const char* title;
  const char* shop_class;     // "Buy" or "Buy11", for the buy buttons' actions
  std::array<int, 3> prices;  // of the second, third and fourth item
  const char* unlocked_line;  // on the panel after an unlock
  Binding back;               // top left
  Binding play;               // both play buttons, in the row under the display
};

// The shop's parts around a selection screen's display, children of canvas: the title, the back
// button, the balance (the shop's scoretext) with a button to the purchase panel, the row under
// the display (the shown item's price label and buy button, or the play buttons), the panels the
// unlocks show ("Bought", and "NotBought", which leads on to the purchase panel) and the purchase
// panel "inapppanel": the seven point packages of the store's IAPController and the rewarded
// video. Sets every field of shop but the display items.
void add_shop_screens(Engine& engine, SceneObject& canvas, UnlockShop& shop, const ShopScreen& screen);

// The selector's previus and Next either side of the display; selector_class names them in
// their actions.
void add_stepper(Engine& engine, SceneObject& canvas, ItemSelector& selector, const char* selector_class);

// Places under the display: the display item's name, and a row of small buttons.
inline constexpr float kItemNameY = -128.0f;
inline constexpr float kChipsY = -192.0f;
inline constexpr float kChipSize = 64.0f;
inline constexpr float kChipSpacing = 78.0f;
// The stepper's buttons either side of the display.
inline constexpr float kStepperX = 262.0f;
inline constexpr float kStepperSize = 96.0f;

}  // namespace wy::scenes
