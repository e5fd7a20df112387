#include "platform/core/random.hpp"

#include <algorithm>

namespace wy {

int Random::range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift of a 32-bit draw: the span is at most 2^32, so the product fits in 64 bits.
  const std::uint64_t draw = (generator_() >> 32) * span;
  return static_cast<int>(min + static_cast<std::int64_t>(draw >> 32));
}

float Random::range(float min, float max) {
  constexpr std::uint64_t kSteps = (1u << 24) - 1;  // 24 bits: every step is exact in a float
  const auto step = static_cast<float>(generator_() >> 40);
  const float v = min + (max - min) * (step / static_cast<float>(kSteps));
  // Rounding can carry min + (max - min) past max: keep every draw inside the range.
  return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

}  // namespace wy
