/*
 * Pairs scene names with their builders and holds the options shared by the whole run.
 */
#include "scenes/scene_list.hpp"

#include "match/stored_keys.hpp"
#include "scenes/arena_scene.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/selection_scene.hpp"
#include "scenes/weapon_selection_scene.hpp"

namespace wy::scenes {

SceneList build_list() {
  // Main_Menu is index 0 and Weaponselection 4; an entry inserted between them shifts those after
  // it.
  return {
      {names::scenes::Main_Menu, build_main_menu},
      {names::scenes::Demo, build_demo},
      {names::scenes::Snow1, build_snow1},
      {names::scenes::Selection, build_selection},
      {names::scenes::Weaponselection, build_weapon_selection},
  };
}

const char* launch_scene() { return names::scenes::Main_Menu; }

SceneOptions& options() {
  static SceneOptions value;
  return value;
}

}  // namespace wy::scenes
