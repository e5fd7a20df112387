#pragma once

#include <cstdint>
#include <random>

namespace wy {

// The game's one seedable random source. The mappings are our own so a seed gives the same
// draws with any standard library.
class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5eed;

  explicit Random(std::uint64_t seed = kDefaultSeed) { set_seed(seed); }

  void set_seed(std::uint64_t seed) { generator_.seed(seed); }

  // An int in [min, max): the upper bound is excluded. Returns min when the range is empty.
  int range(int min, int max);
  // A float in [min, max]: both ends included.
  float range(float min, float max);
  // A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 generator_;
};

}  // namespace wy
