#pragma once

union SDL_Event;

namespace wy {

class Engine;

// The windowed run's ways to pause a match: Escape, the phone's back button, a game controller's
// start button, and the window losing focus (the app going to the background too). Each opens
// the scene's pause menu, which freezes the match until the player closes it; pressing Escape,
// back or start again closes it. Focus coming back leaves the menu up. A scene without a pause
// menu is paused while the focus is away and resumes with it.
class PauseInputs {
 public:
  void handle(const SDL_Event& event, Engine& engine);
  // The window is away: the sound holds.
  bool away() const { return away_; }

 private:
  void press(Engine& engine);
  void lose_focus(Engine& engine);
  void regain_focus(Engine& engine);

  bool away_ = false;
  bool paused_while_away_ = false;  // a scene without a pause menu
};

}  // namespace wy
