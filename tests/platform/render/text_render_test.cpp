// Labels drawn offscreen over a white ground, as the HUD is over snow: a shadowed label wears a
// dark rim on every side of its ink, a plain one none.
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/offscreen_view.hpp"

namespace wy {
namespace {

// A pale green, as light as the rivals' names in the score list.
constexpr glm::vec4 kPaleInk{0.6f, 1.0f, 0.6f, 1.0f};

bool ink(const Rgb& c) { return c.g > 0.9f && c.r > 0.45f && c.r < 0.75f && c.b > 0.45f && c.b < 0.75f; }
bool dark(const Rgb& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; }

class TextRenderTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{1280, 720};

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(view_.open(kSize));
    text_ = std::make_unique<TextPass>();
    canvas_.add<Canvas>();
    Image& snow = engine_.create("snow", &canvas_).add<Image>();
    snow.size = {4000.0f, 4000.0f};
    snow.colour = glm::vec4(1.0f);
  }
  void TearDown() override {
    text_.reset();
    view_.close();
  }

  Text& make_label(const char* name, const char* text, glm::vec2 position, int font_size, bool shadow) {
    Text& label = engine_.create(name, &canvas_).add<Text>();
    label.text = text;
    label.position = position;
    label.font_size = font_size;
    label.colour = kPaleInk;
    label.shadow = shadow;
    return label;
  }

  void draw() { picture_ = view_.draw(engine_, kSize); }
  Rgb at(int x, int y) const { return picture_.at(x, y); }

  struct Row {
    int first_ink = -1, last_ink = -1;
    bool dark_left = false, dark_right = false, dark_anywhere = false;
  };
  // Along the middle row of the label's box: where its ink runs, and dark pixels within reach
  // either side of it.
  Row row_through(const Text& label) {
    const std::optional<CanvasBox> box = text_->screen_box(label, kSize);
    EXPECT_TRUE(box);
    if (!box) return {};
    const int y = static_cast<int>((box->min.y + box->max.y) * 0.5f);
    const int x0 = static_cast<int>(box->min.x) - 10, x1 = static_cast<int>(box->max.x) + 10;
    Row row;
    for (int x = x0; x <= x1; ++x) {
      if (ink(at(x, y))) {
        if (row.first_ink < 0) row.first_ink = x;
        row.last_ink = x;
      }
      row.dark_anywhere = row.dark_anywhere || dark(at(x, y));
    }
    const int reach = 2 * TextPass::outline_width(label, kSize) + 1;
    for (int d = 1; d <= reach && row.first_ink >= 0; ++d) {
      row.dark_left = row.dark_left || dark(at(row.first_ink - d, y));
      row.dark_right = row.dark_right || dark(at(row.last_ink + d, y));
    }
    return row;
  }

  Engine engine_{SceneList{}};
  SceneObject& canvas_ = engine_.create("Canvas");
  OffscreenView view_;
  std::unique_ptr<TextPass> text_;  // measures only; the renderer has its own
  Picture picture_;
};

TEST_F(TextRenderTest, AShadowedLabelIsRimmedDarkOnBothSidesOverWhiteAtEverySize) {
  const struct {
    const char* name;
    int font_size;
    float y;
  } sizes[] = {{"list", 22, 250.0f}, {"clock", 44, 120.0f}, {"score", 52, 0.0f}, {"countdown", 160, -200.0f}};
  for (const auto& s : sizes) make_label(s.name, "I", {0.0f, s.y}, s.font_size, true);
  draw();
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    const Text& label = *engine_.find_required(s.name).get<Text>();
    EXPECT_GE(TextPass::outline_width(label, kSize), 2);
    const Row row = row_through(label);
    ASSERT_GE(row.first_ink, 0) << "the ink keeps its own colour inside the rim";
    EXPECT_TRUE(row.dark_left) << "the drop shadow alone falls only to the right";
    EXPECT_TRUE(row.dark_right);
  }
}

TEST_F(TextRenderTest, APlainLabelHasNoRim) {
  const Text& label = make_label("plain", "I", {0.0f, 0.0f}, 52, false);
  draw();
  EXPECT_EQ(TextPass::outline_width(label, kSize), 0);
  const Row row = row_through(label);
  ASSERT_GE(row.first_ink, 0);
  EXPECT_FALSE(row.dark_anywhere);
}

}  // namespace
}  // namespace wy
