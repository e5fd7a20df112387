/*
 * Draws from seeded generators and checks the results against the rules for ranges: an int range
 * leaves out its upper end, a float range can reach both, and an empty one gives its lower bound.
 * Rules about spread are checked by drawing thousands of values and bounding the counts or
 * extremes. Each test makes its own generators from fixed seeds, so no state passes between tests
 * and a failure repeats on the next run.
 */
#include "platform/core/random.hpp"

#include <climits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace wy {
namespace {

TEST(Random, IntRangeCoversMinUpToButExcludingMax) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {0, 5}, {-10, -7}};
  Random random(7);
  for (const Case& c : cases) {
    // The map holds its keys in ascending order, so they compare directly with the list counted up
    // from min. For {-3, 3} that is -3 to 2; with at most six values, 2000 draws leave practically
    // no chance of missing one.
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[random.range(c.min, c.max)];
    std::vector<int> expected_values;
    for (int v = c.min; v < c.max; ++v) expected_values.push_back(v);
    std::vector<int> values;
    for (const auto& [value, count] : seen) values.push_back(value);
    EXPECT_EQ(values, expected_values) << "range [" << c.min << ", " << c.max << ")";
  }
}

TEST(Random, IntRangeOverTheWholeIntSpanStaysInsideIt) {
  Random random(11);
  int negatives = 0;
  for (int i = 0; i < 10000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int, so working it out in int would
    // overflow.
    const int v = random.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negatives += v < 0;
  }
  // About half the values in the range are negative, so some 5000 are expected, with a standard
  // deviation near 50.
  EXPECT_GT(negatives, 4000);
  EXPECT_LT(negatives, 6000);
}

TEST(Random, IntRangeIsEvenlySpread) {
  Random random(3);
  std::vector<int> counts(10, 0);
  for (int i = 0; i < 100000; ++i) ++counts[static_cast<std::size_t>(random.range(0, 10))];
  for (int count : counts) {
    // Each value is expected 10000 times with a standard deviation near 95, so the margin of 500
    // is about five deviations.
    EXPECT_GT(count, 9500);
    EXPECT_LT(count, 10500);
  }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float min;
    float max;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {-298.203796f, 822.716064f}, {1e-3f, 2e-3f}, {100.0f, 100.5f}};
  Random random(5);
  for (const Case& c : cases) {
    // Each extreme starts at the opposite end, so the draws themselves have to move it.
    float lowest = c.max;
    float highest = c.min;
    for (int i = 0; i < 100000; ++i) {
      const float v = random.range(c.min, c.max);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, c.min);
    EXPECT_LE(highest, c.max);
    // Spread over the whole range, not bunched at one end.
    EXPECT_LT(lowest, c.min + (c.max - c.min) * 0.001f);
    // About 100 of the 100000 draws should fall in this top thousandth. For {-5, 5} the highest
    // must pass 4.99.
    EXPECT_GT(highest, c.max - (c.max - c.min) * 0.001f);
  }
}

// A draw lands exactly on an end once in 2^24 draws; these seeds were found by search to
// give such a first draw with the standard 64-bit Mersenne twister.
TEST(Random, FloatRangeIncludesBothEndsExactly) {
  constexpr std::uint64_t kSeedTopDraw = 3138459;
  constexpr std::uint64_t kSeedBottomDraw = 5322908;
  struct Case {
    float min;
    float max;
  };
  // The middle two are ranges where min + (max - min) rounds above max in floats.
  const Case cases[] = {{0.0f, 1.0f}, {-298.203796f, 822.716064f}, {-476.450378f, 770.609131f}, {-5.0f, 5.0f}};
  for (const Case& c : cases) {
    // A new generator for each case, since only the first draw after seeding is known to hit the
    // end.
    Random top(kSeedTopDraw);
    EXPECT_EQ(top.range(c.min, c.max), c.max) << c.min << " .. " << c.max;
    Random bottom(kSeedBottomDraw);
    EXPECT_EQ(bottom.range(c.min, c.max), c.min) << c.min << " .. " << c.max;
  }
}

TEST(Random, EmptyRangesGiveTheirLowerBound) {
  Random random(9);
  EXPECT_EQ(random.range(4, 4), 4);
  // Reversed bounds count as empty too, so the first argument comes back even though it is the
  // larger.
  EXPECT_EQ(random.range(7, 3), 7);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  // Taken by reference, so the caller's generator moves on. Mixing the three kinds of draw shows
  // that all of them depend on the seed alone.
  auto draws = [](Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(random.range(0, 1000)));
      out.push_back(random.range(-1.0f, 1.0f));
      out.push_back(random.value());
    }
    return out;
  };
  Random a(42);
  Random b(42);
  Random c(43);
  const std::vector<float> first = draws(a);
  EXPECT_EQ(draws(b), first);
  EXPECT_NE(draws(c), first);
  // By now a has made 150 draws and would otherwise carry on from there.
  a.set_seed(42);  // reseeding starts the sequence over
  EXPECT_EQ(draws(a), first);
}

}  // namespace
}  // namespace wy
