#include "platform/audio/audio_device.hpp"

#include <SDL.h>

namespace wy {
namespace {

void fill(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<VoiceMixer*>(user);
  mixer->render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace

AudioDevice::AudioDevice(VoiceMixer& mixer) : mixer_(mixer) {
  if (try_open()) return;
  SDL_Log("wreckyard: no sound device (%s); playing silently on the dummy driver", SDL_GetError());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (!try_open()) SDL_Log("wreckyard: no audio at all: %s", SDL_GetError());
}

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::try_open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = SoundClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

const char* AudioDevice::driver() const { return device_ != 0 ? SDL_GetCurrentAudioDriver() : "none"; }

void AudioDevice::update(Engine& engine) {
  if (device_ == 0) {
    mixer_.update(engine);
    return;
  }
  SDL_LockAudioDevice(device_);
  mixer_.update(engine);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace wy
