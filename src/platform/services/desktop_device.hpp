#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/device.hpp"

namespace wy {

// The desktop's device: web addresses open in the desktop's browser through xdg-open, started
// with an argument vector and never through a shell, and only the http(s) addresses the game
// holds; vibration is handed to rumble (a connected controller's); quit ends the run. A
// refused or failed request is logged.
class DesktopDevice : public Device {
 public:
  // Starts the program named by argv[0] with argv; the child's id, or -1 when it did not start.
  using Launcher = std::function<pid_t(const std::vector<std::string>& argv)>;

  DesktopDevice(std::vector<std::string> addresses, std::function<void()> rumble, Launcher launch = spawn);
  ~DesktopDevice() override;

  void vibrate() override;
  void open_url(const std::string& address) override;
  void quit() override;

  // posix_spawnp without a shell; the default launcher.
  static pid_t spawn(const std::vector<std::string>& argv);

 private:
  void reap_finished();

  std::vector<std::string> addresses_;
  std::function<void()> rumble_;
  Launcher launch_;
  std::vector<pid_t> children_;  // browsers' launchers not yet reaped
};

}  // namespace wy
