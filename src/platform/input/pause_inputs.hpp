#pragma once

union SDL_Event;

namespace wy {

class Engine;

// The windowed run's ways to pause a match and to go back. Escape, the phone's back button and a
// game controller's B are the back key (press_back): they close the panel on top or take the
// screen's own way back, and in a match they open the scene's pause menu, which freezes the
// match until the player closes it, and close it again. The controller's start button and the
// window losing focus (the app going to the background too) open the pause menu; start closes
// it again. Focus coming back leaves the menu up. A scene without a pause menu is paused while
// the focus is away and resumes with it.
class PauseInputs {
 public:
  void handle(const SDL_Event& event, Engine& engine);
  // The window is away: the sound holds.
  bool away() const { return away_; }

 private:
  void lose_focus(Engine& engine);
  void regain_focus(Engine& engine);

  bool away_ = false;
  bool paused_while_away_ = false;  // a scene without a pause menu
};

}  // namespace wy
