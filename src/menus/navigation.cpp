/*
 * Turns button presses into scene loads, and passes the video button to the function the main menu
 * also uses, so both grant points the same way.
 */
#include "menus/navigation.hpp"

#include "match/stored_keys.hpp"
#include "menus/rewarded_video.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"

namespace wy {

void LevelLoad::LoadLevel() {
  if (advertising().interstitial_ready()) advertising().show_interstitial();
  engine().load_scene(names::scenes::Main_Menu);
}

void LevelLoad::LoadLevel1() { engine().load_scene(names::scenes::Selection); }

void LevelLoad::Quit() { engine().load_scene(names::scenes::Weaponselection); }

void Managing::Watchvideo() { watch_rewarded_video(); }

}  // namespace wy
