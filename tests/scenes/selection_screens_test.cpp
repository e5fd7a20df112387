// The truck selection's screen around its podium: the selector, the shop's row, the balance and
// the panels, laid out at every shape of screen with the fonts they are drawn in.
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"
#include "support/offscreen_view.hpp"
#include "support/screen_layout.hpp"
#include "support/screen_shapes.hpp"

namespace wy::test {
namespace {

using Names = std::vector<const char*>;

class SelectionScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(view_.open({64, 64}));
    text_ = std::make_unique<TextPass>();
    engine.settings().set_int(names::keys::Highscore, 888888);  // the widest balance a player reaches
    engine.load_scene_now(names::scenes::Selection);
    engine.run_frame();
    layout_.emplace(*engine.find_required("Canvas").get<Canvas>(), *text_);
  }
  void TearDown() override {
    layout_.reset();
    text_.reset();
    view_.close();
  }

  void click(const char* name) {
    engine.find_required(name).get<Button>()->click();
    engine.run_frame();
  }

  void expect_laid_out(const Names& names) {
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(s.name);
      layout_->expect_apart_inside_the_safe_area(layout_->parts(engine, names, s.size), s.size);
    }
  }

  Engine engine{scenes::build_list()};
  OffscreenView view_;
  std::unique_ptr<TextPass> text_;
  std::optional<ScreenLayout> layout_;
};

const Names kAroundTheDisplay = {"title", "LoadLevel", "getpoints",    "balancetitle", "scoretext",    "previus",
                                 "Next",  "itemname",  "Truck1Select", "Truck2Select", "Truck3Select", "Truck4Select"};

// The first truck's row, then the fourth's with its price, the widest, and the longest name.
TEST_F(SelectionScreens, TheSelectorTheBalanceAndEachRowStayApartFrom4x3To21x9AndInPortrait) {
  ASSERT_EQ(engine.find_required("scoretext").get<Text>()->text, " 888888");
  Names first = kAroundTheDisplay;
  first.push_back("Playbtn");
  expect_laid_out(first);
  click("Truck3Select");
  EXPECT_EQ(engine.find_required("itemname").get<Text>()->text, "MONSTER TRUCK");
  Names shown = kAroundTheDisplay;
  shown.insert(shown.end(), {"buytext2", "Buybtn2"});
  expect_laid_out(shown);
  click("Truck4Select");
  ASSERT_TRUE(engine.find_required("buytext3").active_in_hierarchy());
  shown.resize(kAroundTheDisplay.size());
  shown.insert(shown.end(), {"buytext3", "Buybtn3"});
  expect_laid_out(shown);
}

TEST_F(SelectionScreens, ThePanelsKeepTheirPartsApartAndDimWhatLiesBehindThem) {
  const struct {
    const char* panel;
    Names parts;
  } panels[] = {
      {"Bought", {"Boughttitle", "Boughtline", "Boughtok"}},
      {"NotBought", {"NotBoughttitle", "NotBoughtline", "Off", "NotBoughtclose"}},
      {"inapppanel",
       {"inapptitle", "cross", "buy1", "Buy2", "Buy3", "Buy4", "Buy5", "Buy6", "Buy7", "Watchvideo", "inappnote"}},
  };
  for (const auto& p : panels) {
    SCOPED_TRACE(p.panel);
    SceneObject& panel = engine.find_required(p.panel);
    panel.set_active(true);
    engine.run_frame();
    EXPECT_EQ(top_panel(engine), panel.get<Panel>());
    EXPECT_GT(panel.get<Panel>()->dim.w, 0.2f);
    expect_laid_out(p.parts);
    panel.set_active(false);
  }
}

TEST_F(SelectionScreens, ButtonsAreThumbSizedAt1280x720) { layout_->expect_thumb_sized_buttons(engine); }

// The podium stands in the middle of every screen, between the stepper's buttons.
TEST_F(SelectionScreens, TheShownTruckStandsBetweenTheSteppersButtons) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const glm::vec3 at = main_camera(engine)->world_to_screen(engine.find_required("Truck1").position(), s.size);
    const CanvasFrame f = layout_->frame(s.size);
    const auto box = [&](const char* name) {
      return layout_->pixels(canvas_box(*engine.find_required(name).get<Button>(), f), s.size);
    };
    EXPECT_GT(at.z, 0.0f);
    EXPECT_GT(at.x, box("previus").max.x);
    EXPECT_LT(at.x, box("Next").min.x);
    EXPECT_GT(at.y, box("Truck1Select").max.y) << "above the rows of buttons";
  }
}

}  // namespace
}  // namespace wy::test
