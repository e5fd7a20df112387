#pragma once

namespace wy {

class Engine;

// A scene's pause menu (the arena's exit panel): what the pause inputs of the windowed run open.
// Opening it freezes the match until the player closes it.
class PauseMenu {
 public:
  virtual void open_pause_menu() = 0;
  virtual void close_pause_menu() = 0;
  virtual bool pause_menu_open() const = 0;

 protected:
  ~PauseMenu() = default;
};

// The live pause menu of the scene, if it has one.
PauseMenu* pause_menu(const Engine& engine);

// Opens the scene's pause menu, or closes it when it is open; nothing in a scene without one.
void toggle_pause_menu(const Engine& engine);

}  // namespace wy
