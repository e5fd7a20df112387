/*
 * Drives the real main menu scene through its button names and compares the resulting events,
 * panels, stored numbers and active scene. Most tests open the menu, which means a load and one
 * frame, then press by name and run another frame so that a requested scene change takes place.
 * The settings belong to the engine and outlast a scene load, so tests that loop over rows reset
 * what they depend on. A small arena scene supplies the way back from a match.
 */
#include "menus/main_menu.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/in_match_screens.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"
#include "scenes/main_menu_scene.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;
namespace keys = names::keys;

// The menu scene as the game builds it, and an arena of the in-match screens alone, whose
// match-over button leads back here.
class MainMenu : public ::testing::Test {
 protected:
  // The engine is created in the body, after the member pointers have been set to null, so the
  // builders can fill menu and arena on a load.
  MainMenu() {
    engine.emplace(SceneList{{names::scenes::Main_Menu, [this](Engine& e) { build_menu(e); }},
                             {names::scenes::Demo, [this](Engine& e) { build_arena(e); }},
                             {names::scenes::Selection, [](Engine&) {}}});
  }

  // The real menu scene; its controller is the first object.
  void build_menu(Engine& e) {
    scenes::build_main_menu(e);
    menu = e.find_required("MenuManager").get<MenuManager>();
  }

  void build_arena(Engine& e) {
    arena = &e.create("GameManager").add<GameManager>();
    arena->Exitpanel = e.create("Exitpanel");
    for (Ref<Text>* label :
         {&arena->playernametext1, &arena->playernametext2, &arena->playernametext3, &arena->playernametext4})
      *label = e.create("playernametext").add<Text>();
  }

  // Loads the menu and runs its first frame.
  void open_menu() {
    engine->load_scene_now(names::scenes::Main_Menu);
    engine->run_frame();
  }

  // Returns the events from position from onwards. The min keeps the start inside the list, so a
  // position beyond its end gives an empty result instead of an invalid iterator.
  std::vector<std::string> events_since(std::size_t from) {
    const auto& all = engine->events().recent();
    return {std::next(all.begin(), static_cast<std::ptrdiff_t>(std::min(from, all.size()))), all.end()};
  }
  StoredSettings& settings() { return engine->settings(); }
  bool active(const Ref<SceneObject>& o) { return o->active_in_hierarchy(); }

  std::optional<Engine> engine;
  MenuManager* menu = nullptr;
  GameManager* arena = nullptr;
};

TEST_F(MainMenu, StartingSignsInStartsTheAdsAndPlaysTheMenuSoundHalfASecondLater) {
  open_menu();
  EXPECT_THAT(events_since(0), ElementsAre("games signed-in", "ads started", "ad rewarded fetch"));
  // open_menu() has already run one frame. This loop adds 29 and must still find three events; the
  // next frame, the 30th since then, brings the sound.
  for (int frame = 1; frame < 30; ++frame) engine->run_frame();
  EXPECT_EQ(engine->events().recent().size(), 3u) << "not yet at 29 frames";
  engine->run_frame();
  EXPECT_EQ(engine->events().recent().back(), "sound audio");
}

// Every button of the menu, pressed on a menu just opened with both kinds of ad ready and 300
// points pending. Panels not named keep the state the scene gave them (all hidden).
TEST_F(MainMenu, EachButtonNameHasItsEffect) {
  // panels and ints name what a button changes or must leave in a certain state; events is the
  // complete list, so an empty one means that the press may cause none.
  struct Row {
    const char* name;
    std::vector<std::string> events;
    const char* scene;
    std::map<std::string, bool> panels;
    std::map<std::string, int> ints;
  };
  const std::map<std::string, int> untouched = {{keys::notsave, 0}, {keys::save, 0}, {keys::Totallscore, 300}};
  // Copies the untouched numbers and overwrites the given keys, so a row still checks the keys it
  // does not mention. For "Watchvideo" the pending points go from 300 to 800, and both rating keys
  // must stay 0.
  const auto with = [&](std::map<std::string, int> changes) {
    std::map<std::string, int> ints = untouched;
    for (const auto& [key, value] : changes) ints[key] = value;
    return ints;
  };
  // The last two rows differ from "Play" by case or by a trailing space and do nothing, so names
  // must match exactly.
  const Row rows[] = {
      {"Play", {"ad interstitial shown"}, names::scenes::Demo, {}, untouched},
      {"Selection", {"ad interstitial shown"}, names::scenes::Selection, {}, untouched},
      {"Exit", {"ad interstitial shown"}, names::scenes::Main_Menu, {{"exitpanel", true}}, untouched},
      {"Yes", {"quit"}, names::scenes::Main_Menu, {}, untouched},
      {"No", {}, names::scenes::Main_Menu, {{"exitpanel", false}}, untouched},
      {"Seeting", {}, names::scenes::Main_Menu, {{"seetinpanel", true}}, untouched},
      {"seetingcross", {}, names::scenes::Main_Menu, {{"seetinpanel", false}}, untouched},
      {"Rateus", {"open-url https://wreckyard.example/rate"}, names::scenes::Main_Menu, {}, untouched},
      {"Rateus1",
       {"open-url https://wreckyard.example/rate"},
       names::scenes::Main_Menu,
       {},
       with({{keys::save, 1}, {keys::notsave, 5}})},
      {"RateUscross", {}, names::scenes::Main_Menu, {{"rateuspanel", false}}, with({{keys::notsave, 1}})},
      {"MoreGames", {"open-url https://wreckyard.example/games"}, names::scenes::Main_Menu, {}, untouched},
      {"Policy", {"open-url https://wreckyard.example/privacy"}, names::scenes::Main_Menu, {}, untouched},
      {"Leaderboard", {"leaderboard shown"}, names::scenes::Main_Menu, {}, untouched},
      {"Watchvideo", {"ad rewarded shown"}, names::scenes::Main_Menu, {}, with({{keys::Totallscore, 800}})},
      {"play", {}, names::scenes::Main_Menu, {}, untouched},
      {"Play ", {}, names::scenes::Main_Menu, {}, untouched},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows such as "Rateus1" and "Watchvideo" write these keys, and without the reset their values
    // would reach the next row.
    settings().delete_key(keys::notsave);
    settings().delete_key(keys::save);
    settings().set_int(keys::Totallscore, 300);
    open_menu();
    scripted_advertising().set_interstitial_available(true);
    scripted_advertising().set_rewarded_available(true);
    // A panel starts open just for the button that closes it. Were it hidden from the start, the
    // check that it ends up hidden would prove nothing.
    menu->exitpanel->set_active(row.name == std::string("No"));
    menu->seetinpanel->set_active(row.name == std::string("seetingcross"));
    menu->rateuspanel->set_active(row.name == std::string("RateUscross"));
    // Counted after the menu has opened, so the sign-in and advertisement events of its first
    // frame are left out.
    const std::size_t before = engine->events().recent().size();
    const std::map<std::string, const Ref<SceneObject>*> panels = {
        {"exitpanel", &menu->exitpanel}, {"seetinpanel", &menu->seetinpanel}, {"rateuspanel", &menu->rateuspanel}};
    std::map<std::string, bool> expected_panels = {{"exitpanel", row.name == std::string("No")},
                                                   {"seetinpanel", row.name == std::string("seetingcross")},
                                                   {"rateuspanel", row.name == std::string("RateUscross")}};
    for (const auto& [panel, state] : row.panels) expected_panels[panel] = state;

    menu->Btnclick(row.name);

    EXPECT_EQ(events_since(before), row.events);
    for (const auto& [panel, state] : expected_panels) EXPECT_EQ(active(*panels.at(panel)), state) << panel;
    for (const auto& [key, value] : row.ints) EXPECT_EQ(settings().get_int(key), value) << key;
    // Panels and numbers are checked before this frame because it may replace the scene, as after
    // "Play", and because the menu updates the rate panel from notsave in its frames.
    engine->run_frame();
    EXPECT_EQ(engine->active_scene_name(), row.scene);
  }
}

TEST_F(MainMenu, WithoutReadyAdsTheButtonsActWithoutThemAndAVideoIsOnlyAskedFor) {
  settings().set_int(keys::Totallscore, 300);
  open_menu();
  const std::size_t before = engine->events().recent().size();
  // With no video ready the press asks for one and adds no points, so the total stays 300. "Exit"
  // then opens its panel without adding an event.
  menu->Btnclick("Watchvideo");
  menu->Btnclick("Exit");
  EXPECT_THAT(events_since(before), ElementsAre("ad rewarded fetch"));
  EXPECT_EQ(settings().get_int(keys::Totallscore), 300);
  EXPECT_TRUE(active(menu->exitpanel));
  menu->Btnclick("Play");
  engine->run_frame();
  EXPECT_EQ(engine->active_scene_name(), names::scenes::Demo);
}

TEST_F(MainMenu, AnEmptyNameFieldStoresPlayerEveryFrameAndATypedNameReplacesIt) {
  open_menu();
  EXPECT_EQ(settings().get_string(keys::Playername), "Player");
  menu->input->type("Ann");
  menu->input->end_edit();
  engine->run_frame();
  EXPECT_EQ(settings().get_string(keys::Playername), "Ann");
  menu->input->type("");
  menu->input->end_edit();
  // Ending the edit stores the empty text at once; the following frame is what puts "Player" in
  // its place.
  EXPECT_EQ(settings().get_string(keys::Playername), "");
  engine->run_frame();
  EXPECT_EQ(settings().get_string(keys::Playername), "Player");
}

TEST_F(MainMenu, TheRatePanelFollowsNotsaveEachFrame) {
  struct Row {
    std::optional<int> notsave;
    bool shown_before;
    bool shown_after;
  };
  // 2 shows the panel and 1, 3 and 5 hide it. With 4 or nothing stored the panel keeps its state,
  // which is why those cases appear with both starting states.
  const Row rows[] = {{std::nullopt, true, true},
                      {std::nullopt, false, false},
                      {1, true, false},
                      {2, false, true},
                      {3, true, false},
                      {5, true, false},
                      {4, true, true},
                      {4, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.notsave.value_or(-1));
    row.notsave ? settings().set_int(keys::notsave, *row.notsave) : settings().delete_key(keys::notsave);
    // Loads without open_menu(), because the panel's starting state has to be set before the first
    // frame acts on it.
    engine->load_scene_now(names::scenes::Main_Menu);
    menu->rateuspanel->set_active(row.shown_before);
    engine->run_frame();
    EXPECT_EQ(active(menu->rateuspanel), row.shown_after);
  }
}

// The prompt across menu and match: closed, it comes back after the next match; rated, never.
TEST_F(MainMenu, TheRatePromptReturnsAfterAMatchUntilThePlayerRates) {
  // The ASSERT in this lambda leaves the lambda when it fails, not the whole test, so the lines
  // after a call still run.
  const auto back_from_a_match = [&] {
    engine->load_scene_now(names::scenes::Demo);
    engine->run_frame();
    arena->Gameplaybuttons("Mainmenu");
    engine->run_frame();  // the menu loads
    engine->run_frame();  // and runs its first frame
    ASSERT_EQ(engine->active_scene_name(), names::scenes::Main_Menu);
  };
  open_menu();
  // Closing stores notsave 1, which hides the panel. After the match it is shown again, and
  // "Rateus1" then stores 5, which hides it once more.
  menu->Btnclick("RateUscross");
  back_from_a_match();
  EXPECT_TRUE(active(menu->rateuspanel));
  menu->Btnclick("Rateus1");
  engine->run_frame();
  EXPECT_FALSE(active(menu->rateuspanel));
  back_from_a_match();
  EXPECT_FALSE(active(menu->rateuspanel));
  back_from_a_match();
  EXPECT_FALSE(active(menu->rateuspanel));
  // The matches after the rating leave 3, another value that hides the panel.
  EXPECT_EQ(settings().get_int(keys::notsave), 3);
}

// The switches show the state the menu finds and every press flips it, whatever came before.
TEST_F(MainMenu, TheSwitchesStartFromTheStateTheyFindSoEveryPressFlipsIt) {
  struct Row {
    bool paused;
    std::optional<int> vibration;
    bool paused_after_press;
    int vibration_after_press;
  };
  // Just 1 counts as vibration on. The stored 7 is therefore off, and the first press makes it 1.
  const Row rows[] = {
      {false, std::nullopt, true, 1},
      {true, 1, false, 0},
      {false, 0, true, 1},
      {true, 7, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vibration.value_or(-1));
    // Set before the menu opens, because the switch has to take its first picture from the pause
    // it finds.
    engine->audio_pause().set(row.paused, PauseHolder::Player);
    row.vibration ? settings().set_int(keys::vibration, *row.vibration) : settings().delete_key(keys::vibration);
    open_menu();
    EXPECT_EQ(menu->btnsound->sprite, row.paused ? menu->sounoff : menu->sound);
    EXPECT_EQ(menu->BTN->sprite, row.vibration == 1 ? menu->vibarate : menu->secoundimage);
    // Presses 0 and 2 give the flipped state and press 1 returns to the starting one, so a switch
    // that worked once and then stuck would fail.
    for (int press = 0; press < 3; ++press) {
      const bool flipped = press % 2 == 0;
      menu->Btnclick("Sound");
      menu->Btnclick("VIBRATE");
      const bool paused = engine->audio_pause().held_by(PauseHolder::Player);
      EXPECT_EQ(paused, flipped ? row.paused_after_press : row.paused);
      // Compares on with on instead of the raw numbers, so a row that began with 7 or with nothing
      // stored needs just to be off again after the second press.
      EXPECT_EQ(settings().get_int(keys::vibration) == 1,
                flipped ? row.vibration_after_press == 1 : row.vibration_after_press != 1);
      EXPECT_EQ(menu->btnsound->sprite, paused ? menu->sounoff : menu->sound);
      EXPECT_EQ(menu->BTN->sprite, settings().get_int(keys::vibration) == 1 ? menu->vibarate : menu->secoundimage);
    }
  }
}

}  // namespace
}  // namespace wy::test
