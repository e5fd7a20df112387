/*
 * Carries out device requests on the desktop: an address that passes the checks goes to the
 * launcher, and the child's id stays in children_ until waitpid collects it. Each open_url
 * collects the children that have finished, and the destructor waits for the rest.
 */
#include "platform/services/desktop_device.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/engine.hpp"

extern char** environ;

namespace wy {
namespace {

bool web_address(const std::string& address) {
  return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

DesktopDevice::DesktopDevice(std::vector<std::string> addresses, std::function<void()> rumble, Launcher launch)
    : addresses_(std::move(addresses)), rumble_(std::move(rumble)), launch_(std::move(launch)) {}

DesktopDevice::~DesktopDevice() {
  // Blocks until each remaining child has exited.
  for (pid_t child : children_) waitpid(child, nullptr, 0);
}

void DesktopDevice::vibrate() {
  if (rumble_) rumble_();
}

void DesktopDevice::open_url(const std::string& address) {
  reap_finished();
  Engine& engine = Engine::current();
  // The match is on the whole string, so a held address with one more slash is refused.
  if (!web_address(address) || std::find(addresses_.begin(), addresses_.end(), address) == addresses_.end()) {
    engine.log_line("Not opening '" + address + "': not one of the game's web addresses");
    return;
  }
  const pid_t child = launch_({"xdg-open", address});
  if (child < 0) {
    engine.log_line("Could not start xdg-open for '" + address + "'");
    return;
  }
  children_.push_back(child);
}

void DesktopDevice::quit() { Engine::current().request_quit(); }

pid_t DesktopDevice::spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  return posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) == 0 ? child : -1;
}

void DesktopDevice::reap_finished() {
  // With WNOHANG, waitpid returns 0 while the child still runs, which keeps its id; a collected
  // child or an error drops it.
  std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace wy
