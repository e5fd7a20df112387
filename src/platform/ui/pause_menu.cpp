/*
 * Searches the engine's objects for the first live component that also implements PauseMenu, and
 * flips that menu between open and closed.
 */
#include "platform/ui/pause_menu.hpp"

#include "platform/core/engine.hpp"

namespace wy {

PauseMenu* pause_menu(const Engine& engine) {
  for (const auto& object : engine.objects()) {
    if (object->destroyed()) continue;
    // PauseMenu does not derive from Component, so this cast goes sideways through the object's
    // real type.
    for (const auto& component : object->components())
      if (auto* menu = dynamic_cast<PauseMenu*>(component.get()); menu != nullptr && component->live()) return menu;
  }
  return nullptr;
}

void toggle_pause_menu(const Engine& engine) {
  PauseMenu* menu = pause_menu(engine);
  if (menu == nullptr) return;
  if (menu->pause_menu_open())
    menu->close_pause_menu();
  else
    menu->open_pause_menu();
}

}  // namespace wy
