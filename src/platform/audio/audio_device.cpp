/*
 * Connects the mixer to SDL, whose audio thread pulls samples through fill() while the game thread
 * calls update(). Both use the same mixer, so update() holds the device lock, which keeps the
 * callback from running meanwhile.
 */
#include "platform/audio/audio_device.hpp"

#include <SDL.h>

namespace wy {
namespace {

void fill(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<VoiceMixer*>(user);
  // A stereo frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
  mixer->render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace

AudioDevice::AudioDevice(VoiceMixer& mixer) : mixer_(mixer) {
  if (try_open()) return;
  problem_ = std::string("no sound device (") + SDL_GetError() + "); playing silently";
  // The subsystem must be shut down first, because SDL chooses its driver when audio is
  // initialised.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Over SDL_AUDIODRIVER too, when that named the driver that is not there.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (!try_open()) problem_ += std::string(", without even SDL's dummy driver: ") + SDL_GetError();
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
  // Allowing no changes makes SDL convert to the hardware's format, so fill() can rely on stereo
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  // SDL opens devices paused; this starts the callbacks.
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
