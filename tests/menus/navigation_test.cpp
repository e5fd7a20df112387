/*
 * Checks the buttons that lead out of a shop-like scene, the two panels about missing points, and
 * the reward for watching a video. The fixture builds three empty destination scenes and a "Shop"
 * with the three components, then loads it and runs a frame, so a test can press at once. A scene
 * change shows after the next frame.
 */
#include "menus/navigation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Navigation : public ::testing::Test {
 protected:
  Navigation() {
    for (const char* name : {names::scenes::Main_Menu, names::scenes::Selection, names::scenes::Weaponselection})
      scenes.push_back({name, [](Engine&) {}});
    scenes.push_back({"Shop", [this](Engine& e) {
                        buttons = &e.create("buttons").add<LevelLoad>();
                        managing = &e.create("Managing").add<Managing>();
                        ok = &e.create("Ok").add<Ok>();
                        // Both components refer to the same panel, so what ok opens is what
                        // managing closes.
                        managing->inapppanel = ok->InApppanelon = e.create("inapppanel");
                        ok->Panel = e.create("NotBought");
                        // Starts hidden so that Off() has to be what shows it.
                        ok->InApppanelon->set_active(false);
                      }});
    engine.emplace(scenes);
    engine->load_scene_now("Shop");
    engine->run_frame();
  }

  std::vector<std::string> events() { return {engine->events().recent().begin(), engine->events().recent().end()}; }

  SceneList scenes;
  std::optional<Engine> engine;
  LevelLoad* buttons = nullptr;
  Managing* managing = nullptr;
  Ok* ok = nullptr;
};

TEST_F(Navigation, OnlyTheWayBackToTheMenuShowsAnAdAndQuitLeadsToTheWeaponSelection) {
  struct Row {
    // A plain function pointer is enough, since the lambdas in the rows capture nothing and get
    // the component passed in.
    void (*press)(LevelLoad&);
    const char* scene;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {[](LevelLoad& l) { l.LoadLevel(); }, names::scenes::Main_Menu, {"ad interstitial shown"}},
      {[](LevelLoad& l) { l.LoadLevel1(); }, names::scenes::Selection, {}},
      {[](LevelLoad& l) { l.Quit(); }, names::scenes::Weaponselection, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    engine->events().clear();
    // The row before has left the shop, so it is loaded again, which also points buttons at the
    // new component.
    engine->load_scene_now("Shop");
    engine->run_frame();
    scripted_advertising().set_interstitial_available(true);
    row.press(*buttons);
    engine->run_frame();
    EXPECT_EQ(engine->active_scene_name(), row.scene);
    EXPECT_EQ(events(), row.events);
    // Quit() changes the scene; it must not ask the engine to end the program.
    EXPECT_FALSE(engine->quit_requested());
  }
}

TEST_F(Navigation, TheNotEnoughPointsPanelGivesWayToThePurchasePanelWhichCloses) {
  ok->Off();
  EXPECT_FALSE(ok->Panel->active_self());
  EXPECT_TRUE(ok->InApppanelon->active_self());
  managing->cross();
  EXPECT_FALSE(managing->inapppanel->active_self());
}

// Two videos before a visit to the shop: both rewards stay pending, with what was there.
TEST_F(Navigation, EachRewardedVideoAddsItsPointsAndNoneReadyOnlyAsksForOne) {
  engine->settings().set_int(names::keys::Totallscore, 300);
  managing->Watchvideo();
  EXPECT_THAT(events(), ElementsAre("ad rewarded fetch"));
  scripted_advertising().set_rewarded_available(true);
  // Two videos add 500 points each to the 300 already pending, giving 1300. The earlier press,
  // with none ready, added nothing.
  managing->Watchvideo();
  managing->Watchvideo();
  EXPECT_EQ(engine->settings().get_int(names::keys::Totallscore), 1300);
  EXPECT_THAT(events(), ElementsAre("ad rewarded fetch", "ad rewarded shown", "ad rewarded shown"));
}

}  // namespace
}  // namespace wy::test
