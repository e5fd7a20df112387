#include "scenes/process_state.hpp"

#include "destruction/buildings.hpp"
#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "platform/effects/mesh_exploder.hpp"
#include "platform/services/device.hpp"
#include "scenes/scene_list.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::scenes {

void reset_process_state() {
  scoremanager::_instance.reset();
  TimeRequiredScript::islevelfailed = false;
  options() = SceneOptions{};
  MeshExploder::forget_prepared_meshes();
  install_device(nullptr);
  Player::_instance.reset();
  physicsoverlap1::_instace.reset();
  joystick_values() = JoystickValues{};
  Explosion2::count1 = 0;
}

}  // namespace wy::scenes
