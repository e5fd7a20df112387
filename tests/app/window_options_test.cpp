/*
 * Passes argument lists straight to parse_options and looks at the two halves of its result, the
 * options and the error text, where an empty text means success. No window is opened, so only the
 * parsing and the rules about which options go together are covered.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace wy::app {
namespace {

TEST(WindowOptions, ScreenshotWithSceneFramesAndResolution) {
  const ParsedOptions parsed =
      parse_options({"--screenshot", "out.png", "--scene", "Demo", "--frames", "0", "--resolution", "640x360"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.frames, 0);
  // Has to stop the test when no resolution was parsed, since the next lines dereference it.
  ASSERT_TRUE(o.resolution);
  EXPECT_EQ(o.resolution->width, 640);
  EXPECT_EQ(o.resolution->height, 360);
  EXPECT_FALSE(o.headless);
}

// 1 and 16384 are the ends of the accepted size range; 0 and 16385 are refused below.
TEST(WindowOptions, WindowedAndFullscreen) {
  EXPECT_TRUE(parse_options({"--windowed", "--resolution", "1x16384"}).options.windowed);
  EXPECT_TRUE(parse_options({"--fullscreen"}).options.fullscreen);
}

// Only the presence of an error is checked, not its wording. The last entries are well formed one
// by one but refused together, and --frames is refused without --screenshot.
TEST(WindowOptions, BadValuesAndCombinationsAreErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--resolution"},
      {"--resolution", "1280"},
      {"--resolution", "1280x"},
      {"--resolution", "x720"},
      {"--resolution", "0x720"},
      {"--resolution", "1280x720x2"},
      {"--resolution", "-1280x720"},
      {"--resolution", "16385x720"},
      {"--resolution", "1280 x720"},
      {"--screenshot"},
      {"--screenshot", ""},
      {"--screenshot", "a.png", "--frames"},
      {"--screenshot", "a.png", "--frames", "-1"},
      {"--screenshot", "a.png", "--frames", "1.5"},
      {"--frames", "3"},
      {"--windowed", "--fullscreen"},
      {"--windowed", "--headless"},
      {"--fullscreen", "--script", "a.scn"},
      {"--screenshot", "a.png", "--headless"},
      {"--screenshot", "a.png", "--windowed"},
      {"--screenshot", "a.png", "--script", "a.scn"},
  };
  for (const auto& args : bad) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_NE(parse_options(args).error, "") << line;
  }
}

}  // namespace
}  // namespace wy::app
