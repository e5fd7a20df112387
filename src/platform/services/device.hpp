#pragma once

#include <memory>
#include <string>

namespace wy {

// What the game asks of the device. Scripts reach it through device(). Headless runs record
// the requests; a windowed build installs a device that also acts on them (a controller's
// rumble; xdg-open started with an argument vector, never a shell, for http(s) addresses only).
class Device {
 public:
  virtual ~Device() = default;
  virtual void vibrate() = 0;
  virtual void open_url(const std::string& address) = 0;
  virtual void quit() = 0;
};

// Writes each request to the current engine's record of platform effects as "vibrate",
// "open-url ADDRESS" and "quit"; quit also asks the engine to end the run after this frame.
class RecordingDevice : public Device {
 public:
  void vibrate() override;
  void open_url(const std::string& address) override;
  void quit() override;
};

// The installed device, or a RecordingDevice when none is.
Device& device();
// Replaces the device; nullptr goes back to recording (a fresh process state).
void install_device(std::unique_ptr<Device> device);

}  // namespace wy
