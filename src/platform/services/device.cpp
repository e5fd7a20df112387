/*
 * Routes device requests to the installed device, or to a static recorder that writes them to the
 * current engine's events while none is installed.
 */
#include "platform/services/device.hpp"

#include "platform/core/engine.hpp"

namespace wy {
namespace {

std::unique_ptr<Device>& installed() {
  static std::unique_ptr<Device> device;
  return device;
}

}  // namespace

void RecordingDevice::vibrate() { Engine::current().events().write("vibrate"); }

void RecordingDevice::open_url(const std::string& address) { Engine::current().events().write("open-url " + address); }

void RecordingDevice::quit() {
  Engine& engine = Engine::current();
  engine.events().write("quit");
  engine.request_quit();
}

Device& device() {
  static RecordingDevice recording;
  // The recorder holds no state, so install_device has nothing to reset in it.
  return installed() ? *installed() : recording;
}

void install_device(std::unique_ptr<Device> device) { installed() = std::move(device); }

}  // namespace wy
