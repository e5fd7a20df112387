// The services' screens drawn offscreen at 16:9, 4:3 and 9:16: the card in the middle and its
// close button where presses land, over the dimmed game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/house_ads.hpp"
#include "platform/services/leaderboard_screen.hpp"
#include "platform/services/local_leaderboard.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_pointers.hpp"
#include "support/offscreen_view.hpp"

namespace wy {
namespace {

// Colour channels as fractions from 0 to 1, so the tests for blue and light below don't depend on
// the byte range.
struct Rgb {
  float r, g, b;
};

// Blue has to lead red by 0.2 and green by 0.1 as well as be strong, so a white or grey pixel
// fails however bright it is: (1, 1, 1) is refused because 1 is not above 1 + 0.2.
bool card_blue(const Rgb& c) { return c.b > 0.35f && c.b > c.r + 0.2f && c.b > c.g + 0.1f; }
bool light(const Rgb& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

class ServiceScreensRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    engine_.load_scene_now("Menu");
    ASSERT_NO_FATAL_FAILURE(view_.open(GetParam()));
  }
  void TearDown() override { view_.close(); }

  // Runs a frame before rendering, so screens opened or closed since the last picture are stepped
  // first. The pixels are a copy: at() goes on reading the old picture until this is called again.
  void draw() {
    engine_.run_frame();
    view_.renderer->render(engine_, GetParam());
    pixels_ = view_.renderer->read_pixels(GetParam());
  }
  Rgb at(const glm::vec2& point) const {
    const glm::ivec2 size = GetParam();
    const auto x = static_cast<std::size_t>(point.x), y = static_cast<std::size_t>(point.y);
    // The rows are read back bottom first, while a point's y runs down from the top, so the row is
    // flipped. At 1280x720 the point (0, 0) lies in row 719, at byte 719 * 1280 * 4 = 3681280.
    const std::size_t i = ((static_cast<std::size_t>(size.y) - 1 - y) * static_cast<std::size_t>(size.x) + x) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
  }
  // Screen pixels per reference pixel: the shorter side spans 720.
  float scale() const { return static_cast<float>(std::min(GetParam().x, GetParam().y)) / 720.0f; }
  glm::vec2 centre() const { return glm::vec2(GetParam()) * 0.5f; }

  // The card shows around its middle and the close button where a press closes it.
  void expect_card_and_close(const char* screen, const glm::vec2& card_spot) {
    ASSERT_NE(engine_.find(screen), nullptr) << screen;
    draw();
    // The spot is an offset from the middle in reference pixels. At 960x720, where scale() is 1,
    // {-290, -20} is the pixel (190, 340).
    EXPECT_TRUE(card_blue(at(centre() + card_spot * scale()))) << screen;
    Button* close = engine_.find(std::string(screen) + "Close")->get<Button>();
    const CanvasFrame frame = canvas_frame(*engine_.find(screen)->get<Canvas>(), GetParam());
    const CanvasBox box = canvas_box(*close, frame);
    // The box is in reference pixels, and frame.scale turns the point into screen pixels. It lies
    // 12 in from the left edge, halfway down.
    const glm::vec2 face = glm::vec2(box.min.x + 12.0f, (box.min.y + box.max.y) * 0.5f) * frame.scale;
    EXPECT_TRUE(light(at(face))) << screen << ": the close button's face";
    EXPECT_GE(box.min.x, frame.safe_min.x) << screen << ": inside the safe area";
    EXPECT_LE(box.max.y, frame.safe_max.y) << screen;
    // The pixel just seen to be light must also be the one that presses the button, which ties
    // what is drawn to where presses land.
    EXPECT_EQ(button_at(engine_, face, GetParam()), close) << screen;
    close->click();
    draw();
    // The same pixel is read from a new picture, so the blue seen before was the card's and not
    // the background's.
    EXPECT_FALSE(card_blue(at(centre() + card_spot * scale()))) << screen << ": gone once closed";
  }

  Engine engine_{SceneList{{"Menu", [](Engine&) {}}}};
  OffscreenView view_;
  std::vector<std::uint8_t> pixels_;
};

TEST_P(ServiceScreensRenderTest, EachScreenShowsItsCardAndItsCloseButton) {
  // Stays at 0 for the whole test, so the video's count cannot run out while its screen is being
  // drawn and checked.
  double screen_time = 0.0;
  HouseAds ads([&] { return screen_time; });
  ads.start("house");
  while (!ads.interstitial_ready()) engine_.run_frame();
  ads.show_interstitial();
  expect_card_and_close("HouseAd", {-290.0f, -20.0f});
  while (!ads.rewarded_ready()) engine_.run_frame();
  ads.show_rewarded({});
  expect_card_and_close("RewardVideo", {-290.0f, -20.0f});

  LocalLeaderboard board;
  // Ten scores falling from 1000 to 190, enough to fill the board, already in the order it lists
  // them.
  for (int i = 0; i < 10; ++i) board.add({"Player " + std::to_string(i), 1000 - 90 * i, "2026-12-24"});
  open_leaderboard_screen(engine_, board, 3);
  expect_card_and_close("Leaderboard", {-310.0f, 0.0f});
}

// The shorter side is 720 in all three, so scale() stays 1 and only the shape of the screen
// changes between the runs.
INSTANTIATE_TEST_SUITE_P(Shapes, ServiceScreensRenderTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{960, 720}, glm::ivec2{720, 1280}));

}  // namespace
}  // namespace wy
