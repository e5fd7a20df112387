#pragma once

#include <cstdint>

namespace wy {

// The frame clock the scripts read. Headless runs derive the time of frame n from the frame
// count, so a seeded run repeats to the bit; windowed runs feed the measured frame time.
struct GameTime {
  static constexpr int kPhysicsRate = 60;
  static constexpr float kFixedDelta = 1.0f / kPhysicsRate;

  double time = 0.0;        // start of the current frame, seconds of game time
  float delta_time = 0.0f;  // since the previous frame
  std::int64_t frame = -1;  // index of the current frame, -1 before the first
  int target_frame_rate = 60;
};

}  // namespace wy
