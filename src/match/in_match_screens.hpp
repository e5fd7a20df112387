#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/pause_menu.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// What waits, switched off, for the start button on each rival in play (its roaming, then its
// off-screen indicator). Declared here so the match layer starts the rivals without knowing them.
class WaitsForMatchStart {
 public:
  virtual void match_started() = 0;

 protected:
  ~WaitsForMatchStart() = default;
};

// The panels and buttons around a match. Every in-match button calls Gameplaybuttons with its
// own name, compared exactly: "startok" starts the rivals and their indicators, "ok" swaps the
// score list for the game-over panel, "Restart" reloads the arena, "Mainmenu" and the exit
// panel's "Yes" leave for the main menu, "No" closes the exit panel. On its first frame it
// writes the player's name into four labels and changes the sky a minute later.
class GameManager : public Component, public PauseMenu {
 public:
  std::shared_ptr<const SkyMaterial> skybox;
  std::vector<Ref<SceneObject>> Enmey;
  Ref<Text> playernametext1;
  Ref<Text> playernametext2;
  Ref<Text> playernametext3;
  Ref<Text> playernametext4;
  Ref<SceneObject> playerscorelist;
  Ref<SceneObject> Gameoverpanel;
  Ref<SceneObject> Exitpanel;
  Ref<SceneObject> timebar;
  Ref<SceneObject> startpanel;

  static constexpr float kSkyChangeSeconds = 60.0f;

  void start() override;
  void Gameplaybuttons(const std::string& name);
  // The pause button, Escape, a controller's start button, the phone's back button and a lost
  // focus: the match freezes behind the exit panel until "No" closes it.
  void OpenExitpanel();

  void open_pause_menu() override { OpenExitpanel(); }
  void close_pause_menu() override { Gameplaybuttons("No"); }
  bool pause_menu_open() const override { return Exitpanel->active_self(); }

 private:
  Sequence skyboxchange();
  void start_match();
  void restart();
  void leave_for_main_menu();
  void close_exit_panel();
};

}  // namespace wy
