/*
 * Checks the truck and weapon selection screens and how their choice reaches a match. The screens
 * step a selector whose position is carried in the static carSel of DataHandler for trucks and
 * DataHandler1 for weapons; in the match scene two spawners read these numbers and show the
 * matching truck and weapon. Tests either press through the real screens or set the static numbers
 * and load the match directly. The last test covers the paint buttons, whose choice goes through
 * the settings instead.
 */
#include "menus/selection.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/stored_keys.hpp"
#include "menus/carry_over.hpp"
#include "menus/colour_picker.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/selection_scene.hpp"
#include "scenes/showroom.hpp"
#include "scenes/weapon_selection_scene.hpp"
#include "support/idle_controller.hpp"

namespace wy::test {
namespace {

// The two selection screens as the game builds them, and a match scene with the controller, the
// four trucks and their three weapons, made in the start order it needs.
class Selection : public ::testing::Test {
 protected:
  Selection() {
    engine.emplace(SceneList{
        {names::scenes::Selection, scenes::build_selection},
        {names::scenes::Weaponselection, scenes::build_weapon_selection},
        {names::scenes::Demo, [this](Engine& e) { build_match(e); }},
    });
  }

  void build_match(Engine& e) {
    register_idle_controller(e);
    // The truck spawner comes before the weapon spawner because the weapon goes to the first
    // active truck, and that is settled once the trucks have been shown or hidden.
    truck_spawner = &e.create("DataImplementation").add<DataImplementation>();
    weapon_spawner = &e.create("DataImplementation1").add<DataImplementation1>();
    Ref<SceneObject>* trucks[] = {&truck_spawner->Truck1, &truck_spawner->Truck2, &truck_spawner->Truck3,
                                  &truck_spawner->Tornado4};
    Ref<SceneObject>* players[] = {&weapon_spawner->player1, &weapon_spawner->player2, &weapon_spawner->player3,
                                   &weapon_spawner->player4};
    std::vector<Ref<SceneObject>>* weapons[] = {&weapon_spawner->weapons1, &weapon_spawner->weapons2,
                                                &weapon_spawner->weapons3, &weapon_spawner->weapons4};
    const char* names[] = {"Truck1", "Truck2", "Truck3", "Tornado4"};
    for (int t = 0; t < 4; ++t) {
      SceneObject& truck = e.create(names[t]);
      *trucks[t] = *players[t] = truck;
      for (int w = 1; w <= 3; ++w) {
        SceneObject& weapon = e.create(std::string(names[t]) + " weapon " + std::to_string(w), &truck);
        // Weapons start hidden, so one that is active after the load was shown by the spawner.
        weapon.set_active(false);
        weapons[t]->push_back(weapon);
      }
    }
  }

  // Refreshes selector for the two selection screens. Loading the match leaves it as it was, so it
  // must not be used there.
  void load(const char* scene) {
    engine->load_scene_now(scene);
    engine->run_frame();
    const std::string name = scene;
    if (name == names::scenes::Selection) selector = engine->find_required("CarSelector").get<ItemSelector>();
    if (name == names::scenes::Weaponselection) selector = engine->find_required("CarSelector1").get<ItemSelector>();
  }

  // The screen's button as a player presses it; the weapon screen has no direct selections, so
  // those are called as a binding would.
  void press(void (ItemSelector::*operation)(), const char* button) {
    // Clicks the scene's button when there is one and otherwise calls the operation on the
    // selector. The frame afterwards matters: it is where the stepper's position is applied to the
    // display.
    if (SceneObject* b = engine->find(button))
      b->get<Button>()->click();
    else
      (selector->*operation)();
    engine->run_frame();
  }

  // Which of the four display items are shown, "1" to "4".
  std::string shown() {
    std::string s;
    for (const Ref<SceneObject>* item : {&selector->Truck1, &selector->Truck2, &selector->Truck3, &selector->torando4})
      s += (*item)->active_self() ? "1" : "0";
    return s;
  }

  // Which of the truck screen's direct selections are lit, "1" to "4" ("" on the weapon screen).
  std::string lit_selections() {
    std::string s;
    for (const char* name : {"Truck1Select", "Truck2Select", "Truck3Select", "Truck4Select"})
      if (const SceneObject* b = engine->find(name))
        s += b->get<Button>()->colour != scenes::ShownItemName::kUnlit ? "1" : "0";
    return s;
  }

  // Gives three digits and a space for each truck, so "000 010 000 000 " means the second weapon
  // of the second truck. The trailing space is part of the expected text.
  std::string weapons_shown() {
    std::string s;
    for (const auto* list :
         {&weapon_spawner->weapons1, &weapon_spawner->weapons2, &weapon_spawner->weapons3, &weapon_spawner->weapons4}) {
      for (const Ref<SceneObject>& w : *list) s += w->active_self() ? "1" : "0";
      s += " ";
    }
    return s;
  }

  std::optional<Engine> engine;
  ItemSelector* selector = nullptr;
  DataImplementation* truck_spawner = nullptr;
  DataImplementation1* weapon_spawner = nullptr;
};

// Presses, each followed by a frame: '+' Next, '-' previus, '1'…'4' the direct selections.
TEST_F(Selection, TheSteppersClampAndTheirPositionIsCarriedFromTheFirstPressOn) {
  // count is the stepper's own position and starts at 0, while carried is the number handed on to
  // the match. With no press they are 0 and 1.
  struct Row {
    const char* scene;
    const char* presses;
    const char* shown;
    int count;
    int carried;
  };
  // Six presses of Next stop at 4 for trucks and at 3 for weapons. Stepping back stops at 1, and
  // from the initial 0 it also gives 1.
  const Row rows[] = {
      {names::scenes::Selection, "", "1000", 0, 1},
      {names::scenes::Selection, "+", "1000", 1, 1},
      {names::scenes::Selection, "++", "0100", 2, 2},
      {names::scenes::Selection, "++++++", "0001", 4, 4},
      {names::scenes::Selection, "++++-", "0010", 3, 3},
      {names::scenes::Selection, "-", "1000", 1, 1},
      {names::scenes::Selection, "+---", "1000", 1, 1},
      {names::scenes::Selection, "3", "0010", 0, 1},  // the display only
      {names::scenes::Selection, "4", "0001", 0, 1},
      {names::scenes::Selection, "++3", "0100", 2, 2},  // the stepper wins on the next frame
      {names::scenes::Weaponselection, "++++++", "0010", 3, 3},
      {names::scenes::Weaponselection, "+++-", "0100", 2, 2},
      {names::scenes::Weaponselection, "4", "0000", 0, 1},  // nothing shown: it has no fourth
      {names::scenes::Weaponselection, "2", "0100", 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.scene) + " " + row.presses);
    // Loading again for each row gives a new selector with count 0, so presses do not add up
    // across rows.
    load(row.scene);
    for (const char* p = row.presses; *p != '\0'; ++p) {
      switch (*p) {
        case '+':
          press(&ItemSelector::Next, "Next");
          break;
        case '-':
          press(&ItemSelector::previus, "previus");
          break;
        case '1':
          press(&ItemSelector::Truck1Select, "Truck1Select");
          break;
        case '2':
          press(&ItemSelector::Truck2Select, "Truck2Select");
          break;
        case '3':
          press(&ItemSelector::Truck3Select, "Truck3Select");
          break;
        case '4':
          press(&ItemSelector::Truck4Select, "Truck4Select");
          break;
      }
    }
    EXPECT_EQ(shown(), row.shown);
    EXPECT_EQ(selector->count, row.count);
    // The weapon screen has none of these buttons and yields an empty string, so the comparison is
    // skipped there.
    if (const std::string lit = lit_selections(); !lit.empty()) {
      EXPECT_EQ(lit, row.shown) << "the truck screen lights the shown truck's number";
    }
    const bool trucks = row.scene == std::string(names::scenes::Selection);
    EXPECT_EQ(trucks ? DataHandler::carSel : DataHandler1::carSel, row.carried);
  }
}

TEST_F(Selection, TheHolderOutlivesTheScreenAndAReturnToItCarriesOneAgain) {
  EXPECT_EQ(DataHandler::carSel, 0);
  load(names::scenes::Selection);
  const Component* first = DataHandler::_instance.get();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) press(&ItemSelector::Next, "Next");
  // The match scene keeps both the number 3 and the holder object made by the selection screen.
  load(names::scenes::Demo);
  EXPECT_EQ(DataHandler::carSel, 3);
  EXPECT_EQ(DataHandler::_instance.get(), first);
  load(names::scenes::Selection);
  EXPECT_EQ(DataHandler::carSel, 1);
  EXPECT_EQ(DataHandler::_instance.get(), first) << "the second holder does not replace the first";
  // One holder survived from the first visit and the other came with the second load.
  EXPECT_EQ(engine->find_all("DataHandler").size(), 2u);
}

// The truck carried in: unlocked trucks play as carried, locked ones as Truck1 (and the
// player truck is the one shown); beyond 4 the scene's placing stands.
TEST_F(Selection, TheTruckSpawnerPlaysTheCarriedTruckWhenItIsUnlocked) {
  struct Row {
    int carried;
    bool unlocked;
    const char* shown;  // Truck1, Truck2, Truck3, Tornado4
    const char* player;
  };
  // The carried 0 counts as Truck1. With 5 no truck is chosen, so the four stay active as built
  // and no player is set.
  const Row rows[] = {
      {0, false, "1000", "Truck1"}, {1, false, "1000", "Truck1"},  {2, true, "0100", "Truck2"},
      {3, true, "0010", "Truck3"},  {4, true, "0001", "Tornado4"}, {2, false, "1000", "Truck1"},
      {3, false, "1000", "Truck1"}, {4, false, "1000", "Truck1"},  {5, true, "1111", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.carried) + (row.unlocked ? " unlocked" : " locked"));
    // Written for every row because the settings outlast the load. One more than the unlocking
    // value serves as a locked state.
    for (const Unlockable& u : kUnlockables)
      engine->settings().set_int(u.key, row.unlocked ? u.unlocked_value : u.unlocked_value + 1);
    // Sets the number directly, in place of a visit to the selection screen, and before the load
    // because the spawner reads it there.
    DataHandler::carSel = row.carried;
    load(names::scenes::Demo);
    std::string shown;
    for (const char* name : {"Truck1", "Truck2", "Truck3", "Tornado4"})
      shown += engine->find(name)->active_self() ? "1" : "0";
    EXPECT_EQ(shown, row.shown);
    const SceneObject* player = scoremanager::_instance->player.get();
    if (row.player == nullptr)
      EXPECT_EQ(player, nullptr);
    else
      EXPECT_EQ(player->name(), row.player);
  }
}

TEST_F(Selection, TheWeaponSpawnerShowsTheCarriedWeaponOnTheFirstActiveTruck) {
  struct Row {
    int truck;
    int weapon;
    const char* shown;
  };
  // A carried weapon 0 shows the first weapon, as 1 does. The numbers 4 and 5 have no weapon on
  // the truck and leave the three hidden.
  const Row rows[] = {
      {0, 0, "100 000 000 000 "}, {3, 0, "000 000 100 000 "}, {1, 1, "100 000 000 000 "}, {2, 2, "000 010 000 000 "},
      {4, 3, "000 000 000 001 "}, {1, 4, "000 000 000 000 "}, {1, 5, "000 000 000 000 "},
  };
  // Unlocks the trucks beyond the first. A locked one would be replaced by Truck1, and its weapon
  // would then appear in the first group.
  engine->settings().set_int(names::keys::lock1, 1);
  engine->settings().set_int(names::keys::lock2, 2);
  engine->settings().set_int(names::keys::lock3, 3);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.truck) + " with weapon " + std::to_string(row.weapon));
    DataHandler::carSel = row.truck;
    DataHandler1::carSel = row.weapon;
    load(names::scenes::Demo);
    EXPECT_EQ(weapons_shown(), row.shown);
  }
}

// The paint buttons of the weapon screen: both display trucks wear the picked paint.
TEST_F(Selection, TheColourPickerWrapsAndStoresItsChoiceForSnow) {
  // Replaces the fixture's engine with one that has the scene Playbtn leads to. It must come
  // before the load, since the old engine's objects go with it.
  engine.emplace(SceneList{{names::scenes::Weaponselection, scenes::build_weapon_selection},
                           {names::scenes::Snow1, [](Engine&) {}}});
  load(names::scenes::Weaponselection);
  CarSelection& picker = *engine->find_required("CarSelection").get<CarSelection>();
  const auto paint = [&](const char* truck) {
    return engine->find_required(truck).get<MeshRenderer>()->material->colour;
  };
  EXPECT_EQ(paint("truck"), models::palette::kTruckPaints[0]);
  std::vector<int> seen;
  // Starting at 0, four steps forward give 1, 2, 3, 0. Six steps back give 4, 3, 2, 1, 4, 3, and
  // the last step forward returns to 0.
  for (int step : {+1, +1, +1, +1, -1, -1, -1, -1, -1, -1, +1}) {
    engine->find_required(step > 0 ? "colournext" : "colourprevious").get<Button>()->click();
    seen.push_back(picker.currentCarNumber);
    // Both display trucks are compared after each click, so a picker that painted just one of them
    // would fail.
    for (const char* truck : {"truck", "truck1"})
      EXPECT_EQ(paint(truck), models::palette::kTruckPaints[picker.currentCarNumber]) << truck;
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 4, 3, 2, 1, 4, 3, 0}));
  // One step back from 0 selects 4, the number that Playbtn is then expected to store. It is read
  // from the settings because the picker belongs to the screen being left.
  engine->find_required("colourprevious").get<Button>()->click();
  engine->find_required("Playbtn").get<Button>()->click();
  engine->run_frame();
  EXPECT_EQ(engine->settings().get_int(names::keys::ColorNumber), 4);
  EXPECT_EQ(engine->active_scene_name(), names::scenes::Snow1);
}

}  // namespace
}  // namespace wy::test
