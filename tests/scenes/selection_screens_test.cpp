// The selection screens around their podium: the selector, the shop's row, the balance, the paint
// buttons and the panels, laid out at every shape of screen with the fonts they are drawn in.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/services/test_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"
#include "support/model_box.hpp"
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
  }
  void TearDown() override {
    layout_.reset();
    text_.reset();
    view_.close();
  }

  void open(const char* scene) {
    engine.settings().set_int(names::keys::Highscore, 888888);  // the widest balance a player reaches
    engine.load_scene_now(scene);
    engine.run_frame();
    layout_.emplace(*engine.find_required("Canvas").get<Canvas>(), *text_);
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

  // Where a world object shows on a screen, and a button's box there, in screen pixels.
  glm::vec3 on_screen(const char* object, const Screen& s) {
    return main_camera(engine)->world_to_screen(engine.find_required(object).position(), s.size);
  }
  CanvasBox box(const char* button, const Screen& s) {
    return layout_->pixels(canvas_box(*engine.find_required(button).get<Button>(), layout_->frame(s.size)), s.size);
  }

  Engine engine{scenes::build_list()};
  OffscreenView view_;
  std::unique_ptr<TextPass> text_;
  std::optional<ScreenLayout> layout_;
};

const char* const kSelectionScreens[] = {names::scenes::Selection, names::scenes::Weaponselection};

// Each screen with its first item's row, then with the presses that show its widest rows: the
// longest name, the highest price.
TEST_F(SelectionScreens, TheSelectorTheBalanceAndEachRowStayApartFrom4x3To21x9AndInPortrait) {
  const Names top = {"title", "getpoints", "balancetitle", "scoretext", "previus", "Next", "itemname"};
  const struct {
    const char* scene;
    Names own;
    std::vector<std::pair<const char*, Names>> presses;  // a button, then what its row shows
  } screens[] = {
      {names::scenes::Selection,
       {"LoadLevel", "Truck1Select", "Truck2Select", "Truck3Select", "Truck4Select"},
       {{"Truck3Select", {"buytext2", "Buybtn2"}}, {"Truck4Select", {"buytext3", "Buybtn3"}}}},
      {names::scenes::Weaponselection,
       {"LoadLevel1", "painttitle", "colourprevious", "colournext"},
       {{"Next", {"Playbtn"}}, {"Next", {"buytext1", "Buybtn1"}}, {"Next", {"buytext2", "Buybtn2"}}}},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.scene);
    open(screen.scene);
    ASSERT_EQ(engine.find_required("scoretext").get<Text>()->text, " 888888");
    Names names = top;
    names.insert(names.end(), screen.own.begin(), screen.own.end());
    const std::size_t around = names.size();
    names.push_back("Playbtn");
    expect_laid_out(names);
    for (const auto& [button, row] : screen.presses) {
      SCOPED_TRACE(button);
      click(button);
      names.resize(around);
      names.insert(names.end(), row.begin(), row.end());
      for (const char* shown : row) ASSERT_TRUE(engine.find_required(shown).active_in_hierarchy()) << shown;
      expect_laid_out(names);
    }
  }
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
  for (const char* scene : kSelectionScreens) {
    open(scene);
    for (const auto& p : panels) {
      SCOPED_TRACE(std::string(scene) + " " + p.panel);
      SceneObject& panel = engine.find_required(p.panel);
      panel.set_active(true);
      engine.run_frame();
      EXPECT_EQ(top_panel(engine), panel.get<Panel>());
      EXPECT_GT(panel.get<Panel>()->dim.w, 0.2f);
      expect_laid_out(p.parts);
      panel.set_active(false);
    }
  }
}

// The desktop's store lists its prices: each shows under its package's points, on its button; a
// purchase shows the store's card, whose parts stay apart inside the safe area.
TEST_F(SelectionScreens, PricesSitUnderThePointsAndTheDesktopStoresCardFitsEveryScreen) {
  install_purchasing(std::make_unique<TestStore>());
  open(names::scenes::Selection);
  engine.run_frame();  // the store has answered
  click("getpoints");
  const char* packages[] = {"buy1", "Buy2", "Buy3", "Buy4", "Buy5", "Buy6", "Buy7"};
  for (const Screen& s : kScreens) {
    for (int n = 0; n < 7; ++n) {
      SCOPED_TRACE(std::string(s.name) + " " + packages[n]);
      const Text& price = *engine.find_required("price" + std::to_string(n + 1)).get<Text>();
      ASSERT_EQ(price.text, "FREE");
      const std::optional<CanvasBox> price_box = text_->screen_box(price, s.size);
      const std::optional<CanvasBox> points = text_->screen_box(*engine.find_required(packages[n]).get<Text>(), s.size);
      ASSERT_TRUE(price_box && points);
      const CanvasBox face = box(packages[n], s);
      EXPECT_TRUE(face.contains(price_box->min) && face.contains(price_box->max));
      EXPECT_FALSE(price_box->overlaps(*points));
      EXPECT_LT(price_box->max.y, points->min.y) << "under the points";
    }
  }
  click("Buy6");
  SceneObject& card = engine.find_required("TestStore");
  ScreenLayout on_card(*card.get<Canvas>(), *text_);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    std::vector<ScreenPart> parts;
    int k = 0;
    for (const SceneObject* part : card.children()) {
      if (part->name() == "TestStoreCard") continue;
      for (ScreenPart& p : on_card.parts_of(*part, s.size)) {
        p.name += " " + std::to_string(k);  // the texts share their object's name
        parts.push_back(std::move(p));
      }
      ++k;
    }
    ASSERT_EQ(parts.size(), 8u) << "four lines, Cancel and BUY with their captions";
    on_card.expect_apart_inside_the_safe_area(parts, s.size);
  }
}

TEST_F(SelectionScreens, ButtonsAreThumbSizedAt1280x720) {
  for (const char* scene : kSelectionScreens) {
    SCOPED_TRACE(scene);
    open(scene);
    layout_->expect_thumb_sized_buttons(engine);
  }
}

// The podium stands in the middle of every screen, between the stepper's buttons and above the
// rows under it; the weapon screen's paint swatch between its two buttons.
TEST_F(SelectionScreens, TheModelsStandBetweenTheirButtons) {
  const struct {
    const char* scene;
    const char* shown;
  } screens[] = {{names::scenes::Selection, "Truck1"}, {names::scenes::Weaponselection, "Showtruck"}};
  for (const auto& screen : screens) {
    open(screen.scene);
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(std::string(screen.scene) + " " + s.name);
      const glm::vec3 at = on_screen(screen.shown, s);
      EXPECT_GT(at.z, 0.0f);
      EXPECT_GT(at.x, box("previus", s).max.x);
      EXPECT_LT(at.x, box("Next", s).min.x);
      EXPECT_GT(at.y, box("Playbtn", s).max.y + 100.0f) << "above the rows of buttons";
      if (screen.scene != names::scenes::Weaponselection) continue;
      const glm::vec3 swatch = on_screen("Swatch", s);
      EXPECT_GT(swatch.x, box("colourprevious", s).max.x);
      EXPECT_LT(swatch.x, box("colournext", s).min.x);
      EXPECT_GT(swatch.y, box("colournext", s).min.y - 10.0f) << "its wheels on the buttons' row";
      EXPECT_LT(swatch.y, box("colournext", s).max.y);
    }
  }
}

// The podium and each item on it show whole on every shape of screen, whichever way the
// turntable has turned, clear of every button, of the title and of the item's name.
TEST_F(SelectionScreens, ThePodiumAndEachItemShowWholeClearOfTheButtons) {
  const struct {
    const char* scene;
    std::vector<const char*> steps;  // each press shows the next item
  } screens[] = {{names::scenes::Selection, {"Truck2Select", "Truck3Select", "Truck4Select"}},
                 {names::scenes::Weaponselection, {"Next", "Next", "Next"}}};
  constexpr int kQuarterTurn = 90;  // frames: the turntable turns 30 degrees a second
  for (const auto& screen : screens) {
    open(screen.scene);
    for (std::size_t item = 0; item <= screen.steps.size(); ++item) {
      if (item > 0) click(screen.steps[item - 1]);
      for (int f = 0; f < kQuarterTurn; ++f) engine.run_frame();
      for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::string(screen.scene) + " item " + std::to_string(item + 1) + " " + s.name);
        for (const char* model : {"Podium", "Turntable"}) {
          CanvasBox shown;
          ASSERT_TRUE(model_box(engine, engine.find_required(model), s.size, shown)) << model;
          EXPECT_TRUE(shown.min.x >= 0.0f && shown.min.y >= 0.0f && shown.max.x <= s.size.x && shown.max.y <= s.size.y)
              << model << " on the screen";
          for (const auto& [button, box] : shown_buttons(engine, s.size))
            EXPECT_FALSE(shown.overlaps(box)) << model << " covers " << button->object().name();
          for (const char* label : {"title", "itemname"})
            for (const ScreenPart& part : layout_->parts_of(engine.find_required(label), s.size))
              EXPECT_FALSE(shown.overlaps(part.box)) << model << " meets " << label;
        }
      }
    }
  }
}

}  // namespace
}  // namespace wy::test
