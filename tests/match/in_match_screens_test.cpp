/*
 * Presses the match screen's buttons by name and checks what they do to panels, rivals, scenes,
 * settings and ads. Each load of the arena runs build, which makes a new GameManager and points
 * manager at it, so manager is valid only while that arena is loaded. The start button acts at
 * once, but a scene change is queued, and the frame that press runs afterwards carries it out.
 */
#include "match/in_match_screens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/offscreen_indicator.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"
#include "platform/ui/button.hpp"
#include "rivals/roaming.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

// Three rivals in play with their roaming and indicators off, a wrecked (inactive) one, an
// untagged truck with roaming of its own, the panels of the match screen and the start button.
// "Main_Menu" is an empty scene to leave for.
class InMatchScreens : public ::testing::Test {
 protected:
  InMatchScreens()
      : engine_({{"Arena", [this](Engine& e) { build(e); }}, {names::scenes::Main_Menu, [](Engine&) {}}}) {}

  // Loading waits until manager and loads, declared after engine_, have their initial values,
  // since build writes both.
  void SetUp() override { engine_.load_scene_now("Arena"); }

  void build(Engine& e) {
    ++loads;
    manager = &e.create("GameManager").add<GameManager>();
    manager->skybox = std::make_shared<SkyMaterial>(SkyMaterial{"sunset", {1, 0.5f, 0}, {0.5f, 0, 1}});
    for (const char* name : {"RivalA", "RivalB", "Wrecked", "RivalC"}) {
      SceneObject& rival = e.create(name);
      rival.set_tag(names::tags::Enemy);
      rival.add<EnemyScript>().set_enabled(false);
      rival.add<Indicator>().set_enabled(false);
    }
    // Inactive objects are left out when the start gathers the rivals, though find still returns
    // them by name.
    e.find("Wrecked")->set_active(false);
    SceneObject& grower = e.create("Grower");  // roams on its own variant, not switched by the start
    grower.set_tag(names::tags::Enemy);
    grower.add<EnemyScript1>().set_enabled(false);
    // Has the roaming script but not the tag, so it shows that the start picks rivals by tag.
    e.create("Decoy").add<EnemyScript>().set_enabled(false);
    for (Ref<Text>* label :
         {&manager->playernametext1, &manager->playernametext2, &manager->playernametext3, &manager->playernametext4})
      *label = e.create("playernametext").add<Text>();
    manager->playerscorelist = e.create("playerscorelist");
    manager->Gameoverpanel = hidden(e, "Gameoverpanel");
    manager->Exitpanel = hidden(e, "Exitpanel");
    manager->timebar = hidden(e, "timebar");
    SceneObject& startpanel = e.create("startpanel");
    manager->startpanel = startpanel;
    // The button is a child of the panel, so hiding the panel also takes the button out of use.
    // The action text names the call; the lambda makes it.
    e.create("startok", &startpanel)
        .add<Button>(button_action("GameManager", "Gameplaybuttons", "startok"),
                     [m = Ref<GameManager>(*manager)] { m->Gameplaybuttons("startok"); });
  }

  static SceneObject& hidden(Engine& e, const char* name) {
    SceneObject& o = e.create(name);
    o.set_active(false);
    return o;
  }

  bool roaming(const char* name) { return engine_.find(name)->get<RivalRoaming>()->enabled(); }
  bool indicating(const char* name) { return engine_.find(name)->get<Indicator>()->enabled(); }
  bool active(const char* name) { return engine_.find(name)->active_in_hierarchy(); }
  std::vector<std::string> kept() {
    std::vector<std::string> names;
    for (const auto& rival : manager->Enmey) names.push_back(rival->name());
    return names;
  }
  // Presses a button by name and runs the frame that applies what it queued.
  void press(const std::string& name) {
    manager->Gameplaybuttons(name);
    engine_.run_frame();
  }

  Engine engine_;
  GameManager* manager = nullptr;
  int loads = 0;
};

TEST_F(InMatchScreens, StartButtonStartsTheRivalsInPlayShowsTheTimeBarAndHidesThePanel) {
  engine_.run_frame();
  Button& start = *engine_.find("startok")->get<Button>();
  EXPECT_EQ(start.action(), "GameManager.Gameplaybuttons(startok)");
  start.click();
  // The click has already acted here, as no frame runs between it and these checks. The wreck and
  // the untagged Decoy are missing from the list, while Grower is in it by its tag.
  EXPECT_THAT(kept(), ElementsAre("RivalA", "RivalB", "RivalC", "Grower"));
  for (const char* rival : {"RivalA", "RivalB", "RivalC"}) {
    EXPECT_TRUE(roaming(rival)) << rival;
    EXPECT_TRUE(indicating(rival)) << rival;
  }
  EXPECT_FALSE(roaming("Wrecked"));
  EXPECT_FALSE(indicating("Wrecked"));
  EXPECT_FALSE(roaming("Grower"));
  EXPECT_FALSE(roaming("Decoy"));
  EXPECT_TRUE(active("timebar"));
  EXPECT_FALSE(active("startpanel"));
  EXPECT_FALSE(start.live());
}

TEST_F(InMatchScreens, SecondStartPressChangesNothingVisible) {
  manager->Gameplaybuttons("startok");
  engine_.find("RivalB")->get<EnemyScript>()->set_enabled(false);  // halted by its attack
  engine_.find("timebar")->set_active(false);
  // The second start must leave four names in the list, not eight, and it switches the halted
  // rival and the hidden time bar on again.
  manager->Gameplaybuttons("startok");
  EXPECT_THAT(kept(), ElementsAre("RivalA", "RivalB", "RivalC", "Grower"));
  EXPECT_TRUE(roaming("RivalB"));
  EXPECT_TRUE(active("timebar"));
}

TEST_F(InMatchScreens, EachButtonNameHasItsEffectAndOthersDoNothing) {
  struct Case {
    const char* name;
    const char* scene_after;
    int loads_after;
    bool score_list;
    bool game_over;
  };
  // Names match exactly, including case and spaces, so "OK", "restart" and "startok " do nothing.
  // The first load counts as 1, so Restart gives 2.
  const Case cases[] = {
      {"ok", "Arena", 1, false, true},
      {"Restart", "Arena", 2, true, false},
      {"Mainmenu", names::scenes::Main_Menu, 1, true, false},
      {"Yes", names::scenes::Main_Menu, 1, true, false},
      {"No", "Arena", 1, true, false},
      {"OK", "Arena", 1, true, false},
      {"restart", "Arena", 1, true, false},
      {"mainmenu", "Arena", 1, true, false},
      {"Startok", "Arena", 1, true, false},
      {"startok ", "Arena", 1, true, false},
      {"", "Arena", 1, true, false},
  };
  for (const Case& c : cases) {
    loads = 0;
    engine_.load_scene_now("Arena");
    engine_.run_frame();
    press(c.name);
    EXPECT_EQ(engine_.active_scene_name(), c.scene_after) << '"' << c.name << '"';
    EXPECT_EQ(loads, c.loads_after) << '"' << c.name << '"';
    // In the menu scene the arena's objects are gone, so the checks below have nothing to look at.
    if (engine_.active_scene_name() != "Arena") continue;
    EXPECT_EQ(active("playerscorelist"), c.score_list) << '"' << c.name << '"';
    EXPECT_EQ(active("Gameoverpanel"), c.game_over) << '"' << c.name << '"';
    EXPECT_TRUE(active("startpanel")) << '"' << c.name << '"';
    EXPECT_FALSE(roaming("RivalA")) << '"' << c.name << '"';
  }
}

TEST_F(InMatchScreens, MainMenuMarksTheReturnForTheRatePrompt) {
  // Stored value before and after: up to 2 it becomes 2, and above that it becomes 3, so 5 drops
  // to 3.
  const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {5, 3}};
  for (const auto& [before, after] : cases) {
    // The previous round left for the menu and its manager went with the arena, so each round
    // needs a new one.
    engine_.load_scene_now("Arena");
    // A 0 stands for a player who has no such key yet, so the key is deleted rather than set to 0.
    if (before != 0)
      engine_.settings().set_int(names::keys::notsave, before);
    else
      engine_.settings().delete_key(names::keys::notsave);
    press("Mainmenu");
    EXPECT_EQ(engine_.settings().get_int(names::keys::notsave), after) << before;
  }
}

TEST_F(InMatchScreens, LeavingShowsAReadyAdFirst) {
  engine_.run_frame();
  press("Restart");
  press("Mainmenu");
  EXPECT_TRUE(engine_.events().recent().empty());

  engine_.load_scene_now("Arena");
  // Both kinds are ready, so the button decides which one shows: rewarded for Restart,
  // interstitial for Mainmenu.
  scripted_advertising().set_interstitial_available(true);
  scripted_advertising().set_rewarded_available(true);
  press("Restart");
  EXPECT_EQ(engine_.events().tail(1), std::vector<std::string>{"ad rewarded shown"});
  press("Mainmenu");
  EXPECT_EQ(engine_.events().tail(1), std::vector<std::string>{"ad interstitial shown"});
  EXPECT_EQ(engine_.active_scene_name(), names::scenes::Main_Menu);
}

TEST_F(InMatchScreens, NameLabelsShowThePlayersStoredName) {
  engine_.run_frame();
  EXPECT_EQ(manager->playernametext1->text, "");
  engine_.settings().set_string(names::keys::Playername, "Ada");
  // The labels were filled before the name was stored, so the arena is loaded again to fill them
  // anew.
  engine_.load_scene_now("Arena");
  engine_.run_frame();
  for (Ref<Text>* label :
       {&manager->playernametext1, &manager->playernametext2, &manager->playernametext3, &manager->playernametext4})
    EXPECT_EQ((*label)->text, "Ada");
}

TEST_F(InMatchScreens, TheSkyChangesOnceAMinuteAfterTheFirstFrame) {
  const auto day = engine_.system<SceneLook>().sky;
  // The minute runs from the first frame, which starts at 1/60 s. At 60 s it is still one frame
  // short, so the sky changes on frame 3601.
  for (int i = 0; i < 60 * 60; ++i) engine_.run_frame();  // frame 3600 starts at 60 s
  EXPECT_EQ(engine_.system<SceneLook>().sky, day);
  engine_.run_frame();
  EXPECT_EQ(engine_.system<SceneLook>().sky, manager->skybox);
}

TEST_F(InMatchScreens, TheExitPanelFreezesTheMatchUntilNoClosesIt) {
  engine_.run_frame();
  const double before = engine_.time().time;
  manager->OpenExitpanel();
  EXPECT_TRUE(active("Exitpanel"));
  // Frames still run while the panel is open, but the game time stands still: two seconds' worth
  // of them adds nothing.
  for (int i = 0; i < 120; ++i) engine_.run_frame();
  EXPECT_EQ(engine_.time().time, before);
  manager->OpenExitpanel();  // a second request (Escape again) keeps it up
  // One press closes the panel although it was requested twice, so requests do not stack.
  press("No");
  EXPECT_FALSE(active("Exitpanel"));
  engine_.run_frame();
  EXPECT_GT(engine_.time().time, before);
}

}  // namespace
}  // namespace wy::test
