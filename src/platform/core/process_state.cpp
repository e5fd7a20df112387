/*
 * Resets values that would otherwise carry over from one session to the next in the same process:
 * input and screen size get their defaults, installed services become null, and prepared meshes
 * are dropped.
 */
#include "platform/core/process_state.hpp"

#include "platform/effects/mesh_exploder.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/advertising.hpp"
#include "platform/services/device.hpp"
#include "platform/services/games_service.hpp"
#include "platform/services/purchasing.hpp"
#include "platform/ui/joystick.hpp"

namespace wy {

void reset_platform_process_state() {
  joystick_values() = JoystickValues{};
  screen_size() = kReferenceScreenSize;
  install_device(nullptr);
  install_advertising(nullptr);
  install_games_service(nullptr);
  install_purchasing(nullptr);
  MeshExploder::forget_prepared_meshes();
}

}  // namespace wy
