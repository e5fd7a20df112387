#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/voice_mixer.hpp"

namespace wy {

// The SDL audio device that plays the mixer. When the default device cannot open (a machine
// without sound hardware) it falls back to SDL's dummy driver, so the game never fails for
// lack of sound; if even that fails it stays silent. problem() says which, for the log.
class AudioDevice {
 public:
  explicit AudioDevice(VoiceMixer& mixer);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  bool open() const { return device_ != 0; }
  const char* driver() const;
  // Empty when the default device opened.
  const std::string& problem() const { return problem_; }
  // Runs the mixer's update with the device's thread kept out.
  void update(Engine& engine);

 private:
  bool try_open();
  VoiceMixer& mixer_;
  std::uint32_t device_ = 0;
  std::string problem_;
};

}  // namespace wy
