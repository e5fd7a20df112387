/*
 * Decides whether a play is heard, counts it and computes its distance fade.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"

namespace wy {

void AudioSource::play() {
  // A play out of range returns before any change, so an earlier one still sounding carries on.
  if (range > 0.0f && audible_gain() <= 0.0f) return;
  playing_ = true;
  ++plays_;
  Engine& e = engine();
  if (!e.audio_pause().paused()) e.events().write({"sound ", object().name()});
}

float AudioSource::audible_gain() const {
  if (range <= 0.0f) return 1.0f;
  const AudioListener* listener = engine().find_system<AudioListener>();
  if (listener == nullptr || !listener->ears) return 1.0f;
  const float d = glm::distance(object().position(), listener->ears->position());
  // With range 10, distance 5 gives 0.75; the clamp makes anything beyond the range exactly 0.
  const float x = std::min(d / range, 1.0f);
  return 1.0f - x * x;
}

}  // namespace wy
