#include "scenes/weapon_selection_scene.hpp"

#include <string>

#include "menus/colour_picker.hpp"
#include "menus/navigation.hpp"
#include "menus/selection.hpp"
#include "menus/unlock_shop.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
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
namespace palette = models::palette;

constexpr const char* kWeaponNames[3] = {"HAMMER", "WRECKING BALL", "AXE"};

// The paint's swatch: a small truck in front of the camera, where it shows between the paint
// buttons (the camera's field spans the screen's shorter side as the canvas does, so a point at
// a fixed place before it stays at a fixed place on the canvas).
constexpr float kSwatchDepth = 10.0f;
constexpr float kSwatchScale = 0.24f;
constexpr float kSwatchBase = kChipsY - 24.0f;  // the truck's wheels, in the canvas's pixels
constexpr float kHalfField = 0.30573f;          // tan(17 degrees): half the showroom's field of view
constexpr float kPaintButtonX = 112.0f;
constexpr float kPaintLabelX = -200.0f;

// The truck chosen on the truck screen, or the first when it is not unlocked (the match plays it so).
int carried_truck_kind(Engine& engine) {
  const int item = DataHandler::carSel;
  return item >= 1 && item <= 4 && truck_unlocked(engine.settings(), item) ? item - 1 : 0;
}

void add_paint_row(Engine& engine, SceneObject& canvas, CarSelection& picker, int kind) {
  SceneObject& camera = main_camera(engine)->object();
  SceneObject& swatch_stand = engine.create("Swatch", &camera);
  const float rise = kSwatchBase / 360.0f * kHalfField * kSwatchDepth;
  swatch_stand.set_local_position({0.0f, rise, kSwatchDepth});
  swatch_stand.set_local_scale(kSwatchScale);
  swatch_stand.add<Turntable>();
  const DisplayTruck swatch = add_display_truck(engine, swatch_stand, "Painttruck", kind, palette::kPlayerPaint);
  SceneObject& body = *swatch.item.children().front()->children().front();
  body.set_name("truck1");
  body.get<MeshRenderer>()->casts_shadow = false;  // it floats before the camera
  picker.truck1 = body;

  Text& title = label(engine, canvas, "painttitle", "PAINT", {kPaintLabelX, kChipsY}, 26);
  title.bold = false;
  const Ref<CarSelection> ref(picker);
  for (const int step : {-1, 1}) {
    const std::string arg = std::to_string(step);
    button(
        engine, canvas, step < 0 ? "colourprevious" : "colournext", step < 0 ? "<" : ">",
        {static_cast<float>(step) * kPaintButtonX, kChipsY}, button_action("CarSelection", "OnCarChangeBtn", arg),
        [ref, step] { ref->OnCarChangeBtn(step); }, glm::vec2(kChipSize), 36);
  }
}

}  // namespace

void build_weapon_selection(Engine& engine) {
  // The holder first: it must be registered before the selector reports to it.
  engine.create("DataHandler1").add<DataHandler1>();
  auto& selector = engine.create("CarSelector1").add<CarSelector1>();
  auto& shop = engine.create("Buy11").add<Buy11>();
  auto& picker = engine.create("CarSelection").add<CarSelection>();
  auto& levels = engine.create("LevelLoad").add<LevelLoad>();
  picker.arry1.assign(std::begin(palette::kTruckPaints), std::end(palette::kTruckPaints));

  SceneObject& turntable = add_showroom(engine);
  const int kind = carried_truck_kind(engine);
  const DisplayTruck shown = add_display_truck(engine, turntable, "Showtruck", kind, palette::kPlayerPaint);
  SceneObject& body = *shown.item.children().front()->children().front();
  body.set_name("truck");
  picker.truck = body;
  Ref<SceneObject>* selector_items[3] = {&selector.Truck1, &selector.Truck2, &selector.Truck3};
  Ref<SceneObject>* shop_items[3] = {&shop.Truck1, &shop.Truck2, &shop.Truck3};
  auto& shown_name = engine.create("ShownItemName").add<ShownItemName>();
  for (int n = 0; n < 3; ++n) {
    SceneObject& weapon = models::add_weapon_model(engine, shown.arm, n, "Truck" + std::to_string(n + 1));
    weapon.set_active(n == 0);
    *selector_items[n] = *shop_items[n] = weapon;
    shown_name.items.emplace_back(weapon, kWeaponNames[n]);
  }

  // The selector's and the shop's fourth item: the three-item screen has none to show.
  SceneObject& none = engine.create("torando4", &shown.arm);
  none.set_active(false);
  selector.torando4 = shop.tornado4 = none;

  SceneObject& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  shown_name.label = label(engine, canvas, "itemname", kWeaponNames[0], {0.0f, kItemNameY}, 34);
  add_stepper(engine, canvas, selector, "CarSelector1");
  add_paint_row(engine, canvas, picker, kind);

  const Ref<LevelLoad> to(levels);
  const Ref<CarSelection> play(picker);
  ShopScreen screen{
      .title = "CHOOSE YOUR WEAPON",
      .shop_class = "Buy11",
      .prices = {kUnlockables[0].price, kUnlockables[1].price, 0},
      .unlocked_line = "The truck of its number is yours too.",
      .back = {"LoadLevel1", "BACK", button_action("LevelLoad", "LoadLevel1"), [to] { to->LoadLevel1(); }},
      .play = {"Playbtn", "PLAY", button_action("CarSelection", "OnPlayBtn"), [play] { play->OnPlayBtn(); }},
  };
  add_shop_screens(engine, canvas, shop, screen);
}

}  // namespace wy::scenes
