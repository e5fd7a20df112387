// The main menu as built: every screen and panel laid out at every shape of screen, thumb-sized
// buttons, and what the menu shows when it loads.
#include "scenes/main_menu_scene.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "menus/main_menu.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"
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

class MainMenuScene : public ::testing::Test {
 protected:
  void open_menu() {
    engine.load_scene_now(names::scenes::Main_Menu);
    engine.run_frame();
  }
  SceneObject& object(const char* name) { return engine.find_required(name); }
  MenuManager& menu() { return *object("MenuManager").get<MenuManager>(); }

  Engine engine{scenes::build_list()};
};

class MainMenuLayout : public MainMenuScene {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(view_.open({64, 64}));
    text_ = std::make_unique<TextPass>();
    open_menu();
    layout_.emplace(*object("Canvas").get<Canvas>(), *text_);
  }
  void TearDown() override {
    layout_.reset();
    text_.reset();
    view_.close();
  }

  void expect_laid_out(const Names& names) {
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(s.name);
      layout_->expect_apart_inside_the_safe_area(layout_->parts(engine, names, s.size), s.size);
    }
  }

  OffscreenView view_;
  std::unique_ptr<TextPass> text_;
  std::optional<ScreenLayout> layout_;
};

// The widest a name gets: twelve of the widest letter, and the bank at its widest.
TEST_F(MainMenuLayout, TheMenuKeepsItsPartsApartFrom4x3To21x9AndInPortrait) {
  object("input").get<InputField>()->type("WWWWWWWWWWWWWWWWWWWW");
  engine.run_frame();
  object("bank").get<Text>()->text = "BANK 2147483647";
  expect_laid_out({"title", "bankchip", "namelabel", "input", "Play", "Selection", "Watchvideo", "Leaderboard",
                   "Rateus", "MoreGames", "Exit", "Seeting"});
  // What sits on a box stays inside it.
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    for (const auto& [inner, outer] : {std::pair{"bank", "bankchip"}, {"inputtext", "input"}}) {
      const std::vector<ScreenPart> in = layout_->parts_of(object(inner), s.size);
      const std::vector<ScreenPart> out = layout_->parts_of(object(outer), s.size);
      ASSERT_FALSE(in.empty());
      ASSERT_FALSE(out.empty());
      EXPECT_TRUE(out[0].box.contains(in[0].box.min) && out[0].box.contains(in[0].box.max)) << inner << " on " << outer;
    }
  }
}

TEST_F(MainMenuLayout, EachPanelKeepsItsPartsApart) {
  for (const char* panel : {"exitpanel", "seetinpanel", "rateuspanel"}) object(panel).set_active(true);
  engine.run_frame();
  expect_laid_out({"exittext", "Yes", "No"});
  expect_laid_out({"seetingtitle", "seetingcross", "Sound", "VIBRATE", "Policy"});
  expect_laid_out({"ratetitle", "ratetext", "Rateus1", "RateUscross"});
}

TEST_F(MainMenuLayout, ButtonsAreThumbSizedAt1280x720) {
  layout_->expect_thumb_sized_buttons(engine);
  int placed = 0;
  for (Button* button : all_buttons(engine)) placed += button->placed();
  EXPECT_EQ(placed, 16) << "every button of the menu";
}

// The showroom's two trucks stand whole on every shape of screen, whichever way they have
// turned, and clear of every button; they follow the screen when its size changes.
TEST_F(MainMenuScene, TheShowroomTrucksStandWholeOnEveryScreenClearOfTheButtons) {
  open_menu();
  constexpr int kEighthTurn = 112;  // frames: the turntables turn 24 degrees a second
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    screen_size() = s.size;
    for (int turn = 0; turn < 4; ++turn) {
      for (int f = 0; f < kEighthTurn; ++f) engine.run_frame();
      for (const char* stand : {"ShowStandLeft", "ShowStandRight"}) {
        SCOPED_TRACE(stand);
        ASSERT_TRUE(object(stand).active_in_hierarchy());
        CanvasBox shown;
        ASSERT_TRUE(model_box(engine, object(stand), s.size, shown));
        EXPECT_GE(shown.min.x, 0.0f);
        EXPECT_GE(shown.min.y, 0.0f);
        EXPECT_LE(shown.max.x, static_cast<float>(s.size.x));
        EXPECT_LE(shown.max.y, static_cast<float>(s.size.y));
        EXPECT_GE(shown.max.x - shown.min.x, 0.1f * static_cast<float>(std::min(s.size.x, s.size.y)))
            << "big enough to see";
        for (const auto& [button, box] : shown_buttons(engine, s.size))
          EXPECT_FALSE(shown.overlaps(box)) << "covers " << button->object().name();
      }
    }
  }
  screen_size() = kReferenceScreenSize;
}

// Where no room is left beside or under the buttons (a square screen), the trucks stay off.
TEST_F(MainMenuScene, TheShowroomTrucksStayOffWhereTheButtonsLeaveNoRoom) {
  open_menu();
  screen_size() = {1080, 1080};
  engine.run_frame();
  EXPECT_FALSE(object("ShowStandLeft").active_in_hierarchy());
  EXPECT_FALSE(object("ShowStandRight").active_in_hierarchy());
  screen_size() = kReferenceScreenSize;
  engine.run_frame();
  EXPECT_TRUE(object("ShowStandLeft").active_in_hierarchy()) << "back when the window is wide again";
}

// Each panel dims the menu and takes its presses while it shows.
TEST_F(MainMenuScene, ThePanelsStartHiddenAndEachDimsTheMenuWhenShown) {
  open_menu();
  EXPECT_EQ(top_panel(engine), nullptr);
  for (const char* name : {"exitpanel", "seetinpanel", "rateuspanel"}) {
    SCOPED_TRACE(name);
    SceneObject& panel = object(name);
    EXPECT_FALSE(panel.active_in_hierarchy());
    panel.set_active(true);
    EXPECT_EQ(top_panel(engine), panel.get<Panel>());
    EXPECT_GT(panel.get<Panel>()->dim.w, 0.2f);
    panel.set_active(false);
  }
}

// The switches show the state the menu finds when it loads, with their own pictures.
TEST_F(MainMenuScene, TheSwitchesShowTheStateTheMenuFindsOnLoad) {
  struct Row {
    bool paused;
    int vibration;
  };
  for (const Row row : {Row{false, 0}, Row{true, 1}, Row{true, 0}, Row{false, 1}}) {
    SCOPED_TRACE(std::to_string(row.paused) + " " + std::to_string(row.vibration));
    engine.audio_pause().set(row.paused, PauseHolder::Player);
    engine.settings().set_int(names::keys::vibration, row.vibration);
    open_menu();
    MenuManager& m = menu();
    EXPECT_EQ(object("Sound").get<Image>()->sprite, row.paused ? m.sounoff : m.sound);
    EXPECT_EQ(object("VIBRATE").get<Image>()->sprite, row.vibration == 1 ? m.vibarate : m.secoundimage);
    object("VIBRATE").get<Button>()->click();
    EXPECT_EQ(engine.settings().get_int(names::keys::vibration) == 1, row.vibration != 1) << "the press flips it";
    object("Sound").get<Button>()->click();
    EXPECT_EQ(engine.audio_pause().held_by(PauseHolder::Player), !row.paused) << "the press flips it";
  }
  EXPECT_NE(menu().sound, menu().sounoff);
  EXPECT_NE(menu().vibarate, menu().secoundimage);
}

// The field shows the stored name, or its hint while the name is the default.
TEST_F(MainMenuScene, TheNameFieldStartsWithTheStoredName) {
  struct Row {
    const char* stored;
    const char* shown;
    bool hint;
  };
  for (const Row row : {Row{"", "", true}, Row{"Player", "", true}, Row{"Zoë", "Zoë", false},
                        Row{"A\tvery\nlong name indeed", "Averylong na", false}}) {
    SCOPED_TRACE(row.stored);
    engine.settings().set_string(names::keys::Playername, row.stored);
    open_menu();
    EXPECT_EQ(object("input").get<InputField>()->text(), row.shown);
    EXPECT_EQ(object("inputhint").get<Text>()->live(), row.hint);
    EXPECT_EQ(engine.settings().get_string(names::keys::Playername), row.hint ? "Player" : row.shown)
        << "loading the menu loses no name and keeps none the field would refuse";
  }
}

// Whatever reaches the field, the stored name is what the field shows: whole characters a label
// can draw, at most twelve of them.
TEST_F(MainMenuScene, AnythingTypedIsStoredOnlyAsTheCleanShortNameTheFieldShows) {
  open_menu();
  InputField& field = *object("input").get<InputField>();
  struct Row {
    const char* what;
    std::string typed;
    std::string stored;
  };
  const Row rows[] = {
      {"invalid bytes",
       "Ad\xff\xc3"
       "a",
       "Ada"},
      {"control characters", "Bo\n\tb\x1b", "Bob"},
      {"right-to-left text", "\xe2\x80\xaeשלום", "שלום"},
      {"ten thousand characters", std::string(10000, 'x'), std::string(12, 'x')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    field.focus();
    field.select_all();
    field.insert(row.typed);
    field.blur();
    engine.run_frame();
    EXPECT_EQ(engine.settings().get_string(names::keys::Playername), row.stored);
    EXPECT_EQ(object("inputtext").get<Text>()->text, row.stored);
  }
}

}  // namespace
}  // namespace wy::test
