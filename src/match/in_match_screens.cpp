/*
 * Turns button names into the steps around a match: starting it, pausing it behind the exit panel,
 * reloading the arena or leaving it. The pause is set when the exit panel opens and lifted only in
 * close_exit_panel(), so restart() and leave_for_main_menu() call that before they load a scene;
 * otherwise the next scene would be loaded with the engine still paused.
 */
#include "match/in_match_screens.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"

namespace wy {

void GameManager::start() {
  const std::string name = engine().settings().get_string(names::keys::Playername);
  for (Ref<Text>* label : {&playernametext1, &playernametext2, &playernametext3, &playernametext4})
    (*label)->text = name;
  // The sequence suspends at its wait, so start() returns without blocking for the minute.
  start_sequence(skyboxchange());
}

Sequence GameManager::skyboxchange() {
  co_await wait_seconds(kSkyChangeSeconds);
  engine().system<SceneLook>().sky = skybox;
}

void GameManager::Gameplaybuttons(const std::string& name) {
  if (name == "ok") {
    playerscorelist->set_active(false);
    Gameoverpanel->set_active(true);
  } else if (name == "Restart") {
    restart();
  } else if (name == "Mainmenu") {
    leave_for_main_menu();
  } else if (name == "Yes") {
    // A player who asked to leave is taken out of the match, as the main-menu button does.
    leave_for_main_menu();
  } else if (name == "No") {
    close_exit_panel();
  } else if (name == "startok") {
    start_match();
  }
}

void GameManager::OpenExitpanel() {
  if (Exitpanel->active_self()) return;
  Exitpanel->set_active(true);
  engine().set_paused(true);
}

void GameManager::close_exit_panel() {
  Exitpanel->set_active(false);
  engine().set_paused(false);
}

void GameManager::start_match() {
  // Rebuilt from the tag at each call, so a repeated start does not list a rival twice.
  Enmey.clear();
  for (SceneObject* rival : engine().find_all_with_tag(names::tags::Enemy)) Enmey.emplace_back(*rival);
  // One rival can carry several waiting components; the cast gives null for those that do not
  // wait, and they are skipped.
  for (const Ref<SceneObject>& rival : Enmey)
    for (const auto& component : rival->components())
      if (auto* waiting = dynamic_cast<WaitsForMatchStart*>(component.get())) waiting->match_started();
  timebar->set_active(true);
  startpanel->set_active(false);
}

void GameManager::restart() {
  Advertising& ads = advertising();
  if (ads.rewarded_ready()) ads.show_rewarded({});  // no reward for this one
  close_exit_panel();
  engine().load_scene(engine().active_scene_index());
}

void GameManager::leave_for_main_menu() {
  Advertising& ads = advertising();
  if (ads.interstitial_ready()) ads.show_interstitial();
  StoredSettings& settings = engine().settings();
  // Both 5 and 3 are stored as 3, so the value survives further matches; anything else, 0 for
  // instance, becomes 2.
  const int notsave = settings.get_int(names::keys::notsave);
  // 3: back from a match after rating, so the menu keeps its rate prompt hidden; 2: not rated yet.
  settings.set_int(names::keys::notsave, notsave == 5 || notsave == 3 ? 3 : 2);
  close_exit_panel();
  engine().load_scene(names::scenes::Main_Menu);
}

}  // namespace wy
