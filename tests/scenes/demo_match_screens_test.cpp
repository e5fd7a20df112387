// The arena's match screen around the play: the score list, the time bar, the panels and the
// results, laid out at every shape of screen, and what they show as the match goes.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "demo_arena.hpp"
#include "match/in_match_screens.hpp"
#include "match/match_controller.hpp"
#include "platform/render/joystick_pass.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "scenes/demo_live_hud.hpp"
#include "scenes/models/palette.hpp"
#include "support/offscreen_view.hpp"
#include "support/screen_layout.hpp"
#include "support/screen_shapes.hpp"

namespace wy::test {
namespace {

using Part = ScreenPart;

// The arena a second into its match, its parts measured with the fonts they are drawn in.
class MatchScreens : public DemoArena {
 protected:
  void SetUp() override {
    DemoArena::SetUp();
    ASSERT_NO_FATAL_FAILURE(view_.open({64, 64}));
    text_ = std::make_unique<TextPass>();
    layout_.emplace(*object("Canvas").get<Canvas>(), *text_);
  }
  void TearDown() override {
    layout_.reset();
    text_.reset();
    view_.close();
  }

  CanvasFrame frame(const glm::ivec2& screen) { return layout_->frame(screen); }
  std::vector<Part> parts(const std::vector<const char*>& names, const glm::ivec2& screen) {
    return layout_->parts(engine, names, screen);
  }
  void expect_apart_inside_the_safe_area(const std::vector<Part>& parts, const glm::ivec2& screen) {
    layout_->expect_apart_inside_the_safe_area(parts, screen);
  }

  void show(const char* name) {
    object(name).set_active(true);
    engine.run_frame();
  }

  // The match over with the rivals on 40, 120, 0 and 80 points, and "ok" pressed.
  void show_results(int player_score) {
    StoredSettings& settings = engine.settings();
    settings.set_int("Myscore", player_score);
    const char* keys[4] = {"enemy1score", "enemy2score", "enemy3score", "enemy4score"};
    const int scores[4] = {40, 120, 0, 80};
    for (int n = 0; n < 4; ++n) settings.set_int(keys[n], scores[n]);
    object("ok").get<Button>()->click();
    engine.run_frame();
    ASSERT_TRUE(object("Gameoverpanel").active_in_hierarchy());
  }

  OffscreenView view_;
  std::unique_ptr<TextPass> text_;
  std::optional<ScreenLayout> layout_;
};

// While the match is played: the corners and the score list with its widest rows.
TEST_F(MatchScreens, ScoreListTimeBarAndCornersNeverMeet) {
  object("startok").get<Button>()->click();
  scoremanager& match = *scoremanager::_instance;
  match.Addacore(8888);
  match.enemy1score = 88888;
  object("scoretext").get<Text>()->text = "88888";
  object("timerLabel").get<Text>()->text = "7:50";
  object("Enemyname1").get<Text>()->text = "Emberly";
  engine.run_frame();
  // The banners over the truck, the wreck's line at its widest.
  object("Destroyimage").get<Text>()->text = "YOU WRECKED EMBERLY";
  for (const char* banner : {"Destroyimage", "sizeimage"}) object(banner).set_active(true);
  std::vector<const char*> names = {"scoretext", "timerLabel", "timebar", "pause", "sizeimage", "Destroyimage"};
  const std::vector<std::string> rows = {"scorerow1", "scorerow2", "scorerow3", "scorerow4", "scorerow5"};
  std::vector<std::string> row_parts;
  for (const std::string& r : rows)
    for (const char* part : {"chip", "name", "score", "mark"}) row_parts.push_back(r + part);
  for (const std::string& p : row_parts) names.push_back(p.c_str());
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    std::vector<Part> all = parts(names, s.size);
    const Joystick& stick = *object("Joystick").get<Joystick>();
    const JoystickDisc disc = joystick_disc(stick, frame(s.size));
    all.push_back({"joystick", {disc.centre - disc.radius, disc.centre + disc.radius}});
    expect_apart_inside_the_safe_area(all, s.size);
  }
}

// Every panel's parts at every shape of screen: inside the safe area, apart from each other.
TEST_F(MatchScreens, PanelsKeepTheirPartsApartFrom4x3To21x9AndInPortrait) {
  using Names = std::vector<const char*>;
  const Names start = {"starttitle",      "startgoal",   "startwreckmark", "startwreck",
                       "startdangermark", "startdanger", "startok"};
  const Names exit = {"exittext", "exitpaused", "Yes", "No"};
  const Names results = {"resultstitle",   "Restart",        "Mainmenu",       "playerrowtag",   "medal1",
                         "medal2",         "medal3",         "rank4",          "rank5",          "playernametext",
                         "eneme1nametext", "eneme2nametext", "eneme3nametext", "eneme4nametext", "myscore",
                         "enemyscore1",    "enemyscore2",    "enemyscore3",    "enemyscore4"};
  show("Exitpanel");
  show("Gameoverpanel");
  // The widest a row gets: the longest drawn name, a five-digit score.
  for (const char* n : {"playernametext", "eneme1nametext", "eneme2nametext", "eneme3nametext", "eneme4nametext"})
    object(n).get<Text>()->text = "Emberly";
  for (const char* n : {"myscore", "enemyscore1", "enemyscore2", "enemyscore3", "enemyscore4"})
    object(n).get<Text>()->text = "88888";
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    for (const Names* panel : {&start, &exit, &results})
      expect_apart_inside_the_safe_area(parts(*panel, s.size), s.size);
  }
}

TEST_F(MatchScreens, ButtonsAreThumbSizedAt1280x720) { layout_->expect_thumb_sized_buttons(engine); }

// Each panel dims what lies behind it, and the exit panel is drawn over the rest.
TEST_F(MatchScreens, PanelsDimWhatLiesBehindThem) {
  for (const char* name : {"startpanel", "levelfailedtext", "Gameoverpanel", "Exitpanel"}) {
    const Panel* panel = object(name).get<Panel>();
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_GT(panel->dim.w, 0.2f) << name;
  }
  show("Exitpanel");
  EXPECT_EQ(top_panel(engine), object("Exitpanel").get<Panel>()) << "over the start panel";
}

// The results table of Finalscore's worked example: rival 2, rival 4, the player, rival 1, rival 3.
TEST_F(MatchScreens, ResultsHighlightThePlayersRowAndGiveTheTopThreeMedals) {
  engine.settings().set_string("Playername", "Ada");
  ASSERT_NO_FATAL_FAILURE(show_results(60));
  EXPECT_EQ(object("eneme2nametext").get<Text>()->text, "Ada");
  const Image& highlight = *object("playerrow").get<Image>();
  EXPECT_FLOAT_EQ(highlight.position.y, object("eneme2nametext").get<Text>()->position.y) << "the third row";
  EXPECT_FLOAT_EQ(object("playerrowtag").get<Text>()->position.y, highlight.position.y);
  for (int row = 1; row <= 5; ++row) {
    SceneObject* medal = engine.find(("medal" + std::to_string(row)).c_str());
    EXPECT_EQ(medal != nullptr, row <= 3) << row;
    if (medal != nullptr) {
      EXPECT_EQ(medal->get<Image>()->sprite, sprites::medal());
      EXPECT_TRUE(medal->get<Image>()->live());
    }
  }
  EXPECT_NE(object("medal1").get<Image>()->colour, object("medal2").get<Image>()->colour) << "gold is not silver";
}

// A player who never typed a name (the arena started before the main menu ran) reads as the
// menu would name them, on whichever row they end; the rivals' names stay as drawn.
// With no name stored (an arena opened before the main menu ever ran) the name is empty.
TEST_F(MatchScreens, ResultsShowTheStoredNameOnThePlayersRow) {
  const struct {
    const char* stored;  // nullptr: never stored
    int player_score;
    const char* row;
    const char* shown;
  } cases[] = {
      {nullptr, 60, "eneme2nametext", ""}, {"", 200, "playernametext", ""}, {"Ada", 60, "eneme2nametext", "Ada"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row + std::string(" ") + c.shown);
    engine.load_scene_now(names::scenes::Demo);  // a new match; the stored name stays
    engine.run_frame();
    if (c.stored != nullptr) engine.settings().set_string("Playername", c.stored);
    ASSERT_NO_FATAL_FAILURE(show_results(c.player_score));
    EXPECT_EQ(object(c.row).get<Text>()->text, c.shown);
    EXPECT_EQ(object("eneme4nametext").get<Text>()->text, engine.settings().get_string("name3"))
        << "rival 3 last, as drawn";
  }
}

// The score list ranks the trucks as the results will and marks who can wreck whom.
TEST_F(MatchScreens, ScoreListRanksTheTrucksAndMarksWhoCanWreckWhom) {
  object("startok").get<Button>()->click();
  scoremanager& match = *scoremanager::_instance;
  match.Addacore(30);
  match.enemy2score = 50;
  match.enemy3score = 30;
  engine.run_frame();
  auto row = [&](int n, const char* part) { return std::string("scorerow") + std::to_string(n) + part; };
  const std::string rival2 = object("Enemyname2").get<Text>()->text;
  ASSERT_FALSE(rival2.empty());
  EXPECT_EQ(object(row(1, "name").c_str()).get<Text>()->text, rival2);
  EXPECT_EQ(object(row(1, "score").c_str()).get<Text>()->text, "50");
  EXPECT_EQ(object(row(2, "name").c_str()).get<Text>()->text, "YOU") << "no name stored; first among equals";
  EXPECT_EQ(object(row(3, "score").c_str()).get<Text>()->text, "30");
  struct Mark {
    int row;
    bool shown;
    std::shared_ptr<const Sprite> sprite;
  };
  const Mark marks[] = {{1, true, sprites::warning()},
                        {2, false, nullptr},
                        {3, false, nullptr},
                        {4, true, sprites::target()},
                        {5, true, sprites::target()}};
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.row);
    const Image& mark = *object(row(m.row, "mark").c_str()).get<Image>();
    EXPECT_EQ(mark.live(), m.shown);
    if (m.shown) {
      EXPECT_EQ(mark.sprite, m.sprite);
    }
  }
  EXPECT_NE(object(row(1, "chip").c_str()).get<Image>()->colour, object(row(2, "chip").c_str()).get<Image>()->colour);

  // Later frames: a score passes the leader, then names are written; each shows in the next frame.
  match.enemy4score = 70;
  engine.run_frame();
  const std::string rival4 = object("Enemyname4").get<Text>()->text;
  EXPECT_EQ(object(row(1, "name").c_str()).get<Text>()->text, rival4);
  EXPECT_EQ(object(row(1, "score").c_str()).get<Text>()->text, "70");
  EXPECT_TRUE(object(row(1, "mark").c_str()).get<Image>()->live());
  EXPECT_EQ(object(row(3, "name").c_str()).get<Text>()->text, "YOU");
  object("playernametext1").get<Text>()->text = "Rook";
  object("Enemyname4").get<Text>()->text = "Vell";
  engine.run_frame();
  EXPECT_EQ(object(row(1, "name").c_str()).get<Text>()->text, "Vell");
  EXPECT_EQ(object(row(3, "name").c_str()).get<Text>()->text, "Rook");
}

// The player's rows wear the paint of the player's truck: Demo's own, Snow1's as picked.
TEST(PlayersRows, WearThePaintOfThePlayersTruckInEachArena) {
  const struct {
    const char* scene;
    int colour_number;
    glm::vec4 paint;
  } cases[] = {{names::scenes::Demo, 3, models::palette::kPlayerPaint},
               {names::scenes::Snow1, 0, models::palette::kTruckPaints[0]},
               {names::scenes::Snow1, 2, models::palette::kTruckPaints[2]},
               {names::scenes::Snow1, 4, models::palette::kTruckPaints[4]}};
  // Whether a colour is the paint or a lighter shade of it: each channel the same part of the
  // way to white.
  auto shade_of = [](const glm::vec4& colour, const glm::vec4& paint) {
    std::vector<float> parts;
    for (int i = 0; i < 3; ++i)
      if (paint[i] < 0.99f) parts.push_back((1.0f - colour[i]) / (1.0f - paint[i]));
    for (float part : parts)
      if (part <= 0.0f || part > 1.0f || std::abs(part - parts.front()) > 1e-4f) return false;
    return true;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.colour_number));
    Engine engine{scenes::build_list()};
    engine.settings().set_int(names::keys::ColorNumber, c.colour_number);
    engine.load_scene_now(c.scene);
    engine.run_frame();
    ASSERT_EQ(engine.find_required("scorerow1name").get<Text>()->text, "YOU") << "first among equals";
    EXPECT_TRUE(shade_of(engine.find_required("scorerow1chip").get<Image>()->colour, c.paint))
        << "the score list's chip";
    const glm::vec4 row = engine.find_required("playerrow").get<Image>()->colour;
    EXPECT_EQ(glm::vec3(row), glm::vec3(c.paint)) << "the results' highlight";
    EXPECT_GT(row.w, 0.0f);
    EXPECT_LT(row.w, 1.0f) << "the row's text reads over it";
    EXPECT_EQ(engine.find_required("playerrowtag").get<Text>()->text, "YOU");
  }
}

TEST_F(MatchScreens, TimeBarEmptiesWithTheClock) {
  object("startok").get<Button>()->click();
  engine.run_frame();
  const Bar& bar = *object("timebar").get<Bar>();
  EXPECT_NEAR(bar.fill, 1.0f, 0.01f);
  for (int i = 0; i < 60 * 47; ++i) engine.run_frame();
  EXPECT_NEAR(bar.fill, 0.9f, 0.01f) << "47 of the match's 470 seconds";
}

}  // namespace
}  // namespace wy::test
