#pragma once

#include <string>
#include <vector>

namespace wy {

// A sound as mono samples from -1 to 1 at the mixer's rate.
struct SoundClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<float> samples;
  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace wy
