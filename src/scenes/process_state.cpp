/*
 * Clears values that outlive a scene, the platform layer's first and then the game's own shared
 * state.
 */
#include "scenes/process_state.hpp"

#include "destruction/buildings.hpp"
#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "menus/selection.hpp"
#include "platform/core/process_state.hpp"
#include "scenes/scene_list.hpp"
#include "store/point_packages.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::scenes {

void reset_process_state() {
  reset_platform_process_state();
  scoremanager::_instance.reset();
  Player::_instance.reset();
  physicsoverlap1::_instace.reset();
  TimeRequiredScript::islevelfailed = false;
  Explosion2::count1 = 0;
  IAPController::reset_process_state();
  DataHandler::reset_process_state();
  DataHandler1::reset_process_state();
  // Assigning a fresh SceneOptions restores its defaults, so a changed match_seconds goes back to
  // 470.
  options() = SceneOptions{};
}

}  // namespace wy::scenes
