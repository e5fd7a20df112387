// The offscreen screenshot of the arena: with the built-in driver it shows the match itself,
// not the start panel.
#include <sstream>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/screenshot.hpp"
#include "support/temp_folder.hpp"

namespace wy {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The share of the START button's amber face just below the middle of the picture, where the
// start panel puts it (100 of the 720 reference pixels down).
float start_face_share(const std::string& png) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  if (pixels == nullptr || w != kWidth || h != kHeight) {
    stbi_image_free(pixels);
    ADD_FAILURE() << "cannot read " << png;
    return -1.0f;
  }
  int amber = 0, total = 0;
  const int centre = h / 2 + h * 100 / 720;
  for (int y = centre - 8; y < centre + 8; ++y)
    for (int x = w / 2 - 30; x < w / 2 + 30; ++x, ++total) {
      const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
      amber += p[0] > 200 && p[1] > 120 && p[1] < 210 && p[2] < 80 ? 1 : 0;
    }
  stbi_image_free(pixels);
  return static_cast<float>(amber) / static_cast<float>(total);
}

std::string screenshot(const test::TempFolder& folder, const char* name, bool autopilot) {
  app::Options options;
  options.screenshot = (folder.path() / name).string();
  options.resolution = app::Resolution{kWidth, kHeight};
  options.frames = 120;
  options.autopilot = autopilot;
  std::ostringstream out, err;
  EXPECT_EQ(app::run_screenshot(options, out, err), 0) << err.str();
  return *options.screenshot;
}

TEST(Screenshot, AutopilotPressesStartSoTheMatchShows) {
  const test::TempFolder folder;
  EXPECT_GT(start_face_share(screenshot(folder, "waiting.png", false)), 0.5f) << "the start panel waits";
  EXPECT_LT(start_face_share(screenshot(folder, "playing.png", true)), 0.05f) << "START was pressed";
}

}  // namespace
}  // namespace wy
