#include "platform/core/random.hpp"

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
  return min + (max - min) * (step / static_cast<float>(kSteps));
}

}  // namespace wy
