#include "scenes/demo_match_screens.hpp"

#include <cmath>
#include <string>

#include "match/countdown.hpp"
#include "match/in_match_screens.hpp"
#include "match/offscreen_indicator.hpp"
#include "match/results_table.hpp"
#include "match/rival_names.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/world_label.hpp"
#include "scenes/demo_hud.hpp"
#include "scenes/demo_live_hud.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/screen_kit.hpp"

namespace wy::scenes {
namespace {

namespace palette = models::palette;
using namespace kit;

constexpr glm::vec4 kWreckMark{0.55f, 1.0f, 0.45f, 1.0f};
constexpr glm::vec4 kDangerMark{1.0f, 0.72f, 0.12f, 1.0f};

// The score list, under the score in the top-left corner: a row per truck.
// Its five rows end above the wreck's line, which reaches across the middle of a 4:3 screen.
constexpr float kListTop = -70.0f;
constexpr float kListRow = 26.0f;
constexpr int kListFont = 22;
constexpr float kListChip = 16.0f;
constexpr float kListName = 32.0f;
constexpr float kListScore = 226.0f;
constexpr float kListMark = 252.0f;
constexpr float kListMarkSize = 24.0f;

// The time bar, just under the clock.
constexpr glm::vec2 kTimeBarPlace{0.0f, -58.0f};
constexpr glm::vec2 kTimeBarSize{200.0f, 10.0f};
constexpr glm::vec4 kTimeBarColour{1.0f, 0.90f, 0.40f, 1.0f};
constexpr glm::vec4 kTimeBarHurry{1.0f, 0.30f, 0.25f, 1.0f};

// A rival's name floats this many world units above its truck (times the truck's scale).
constexpr float kNameRise = 2.6f;
constexpr float kNameDistance = 125.0f;  // farther up the street a name would crowd the clock
constexpr int kNameFont = 26;

// The arrows at the screen's edge: this far inside the safe area, in reference pixels.
constexpr float kArrowSize = 56.0f;
constexpr float kArrowInset = 36.0f;

// The results: a card with the title, five rows and the two buttons.
constexpr glm::vec2 kResultsCard{620.0f, 580.0f};
constexpr float kResultsCardY = 10.0f;
constexpr float kResultsTitle = 240.0f;
constexpr float kFirstRow = 164.0f;
constexpr float kRowHeight = 60.0f;
constexpr int kRowFont = 36;
constexpr float kMedalColumn = -250.0f;
constexpr float kMedalSize = 52.0f;
constexpr float kNameColumn = -200.0f;
constexpr float kYouColumn = 118.0f;
constexpr float kScoreColumn = 280.0f;
constexpr glm::vec2 kHighlight{596.0f, 54.0f};
constexpr float kHighlightAlpha = 0.45f;  // the paint, toned down on the card so the row's text reads
constexpr float kResultsButtons = -210.0f;
constexpr float kButtonSpread = 150.0f;
// Two buttons side by side on the card: "RESTART" fits its face with a margin at this size.
constexpr int kResultsButtonFont = 40;

// A lighter shade of a paint, for text that must read over the city.
glm::vec4 text_colour(const glm::vec4& paint) {
  return glm::vec4(glm::vec3(paint) + (1.0f - glm::vec3(paint)) * 0.3f, 1.0f);
}

// A button that passes its own name to the in-match screens' handler.
Button& gameplay_button(Engine& engine, SceneObject& parent, GameManager& manager, const char* name,
                        const char* caption, glm::vec2 position, int font_size = kButtonFont) {
  return button(
      engine, parent, name, caption, position, button_action("GameManager", "Gameplaybuttons", name),
      [manager = Ref<GameManager>(manager), name = std::string(name)] { manager->Gameplaybuttons(name); }, kButtonSize,
      font_size);
}

// What the start panel says: the goal, and the score list's two marks.
void add_start_panel(Engine& engine, GameManager& screens, SceneObject& startpanel) {
  dim_behind(startpanel, kLightDim);
  card(engine, startpanel, "startcard", {0.0f, 20.0f}, {600.0f, 400.0f});
  label(engine, startpanel, "starttitle", "WRECKYARD", {0.0f, 170.0f}, kTitleFont).colour = kGold;
  Text& goal = label(engine, startpanel, "startgoal", "Smash buildings for points.", {0.0f, 100.0f}, kBodyFont);
  goal.bold = false;
  const struct {
    const char* name;
    std::shared_ptr<const Sprite> sprite;
    glm::vec4 colour;
    const char* text;
    float y;
  } marks[] = {{"startwreck", sprites::target(), kWreckMark, "You lead it: wreck it!", 50.0f},
               {"startdanger", sprites::warning(), kDangerMark, "It leads you: keep away!", 0.0f}};
  for (const auto& m : marks) {
    image(engine, startpanel, std::string(m.name) + "mark", m.sprite, {-200.0f, m.y}, glm::vec2(36.0f), m.colour);
    Text& line = label(engine, startpanel, m.name, m.text, {-168.0f, m.y}, kBodyFont, {0.0f, 0.5f});
    line.bold = false;
  }
  gameplay_button(engine, startpanel, screens, "startok", "START", {0.0f, -100.0f});
}

void add_time_bar(Engine& engine, SceneObject& timebar) {
  auto& bar = timebar.add<Bar>();
  bar.anchor = kTop;
  bar.pivot = kTop;
  bar.position = kTimeBarPlace;
  bar.size = kTimeBarSize;
  auto& fill = timebar.add<ClockBar>();
  fill.bar = bar;
  fill.clock = *engine.find_required("TimeRequiredScript").get<TimeRequiredScript>();
  fill.length = options().match_seconds;
  fill.colour = kTimeBarColour;
  fill.hurry = kTimeBarHurry;
}

// The rivals' names over their trucks, in their colours, drawn on the arena's first frame.
RandomAssignname& add_rival_names(Engine& engine, SceneObject& scorelist) {
  auto& draw = engine.create("RandomAssignname").add<RandomAssignname>();
  Ref<Text>* fields[4] = {&draw.Enemyname1, &draw.Enemyname2, &draw.Enemyname3, &draw.Enemyname4};
  for (int n = 0; n < 4; ++n) {
    Text& name =
        label(engine, scorelist, "Enemyname" + std::to_string(n + 1), "", {0.0f, 0.0f}, kNameFont, {0.5f, 0.0f});
    name.colour = text_colour(palette::kRivalPaint[n]);
    auto& follow = name.object().add<WorldLabel>();
    follow.target = engine.find_required(names::objects::rival_truck[n]);
    follow.rise = kNameRise;
    follow.max_distance = kNameDistance;
    *fields[n] = name;
  }
  return draw;
}

void add_score_list(Engine& engine, SceneObject& scorelist, const GameManager& screens, const RandomAssignname& draw,
                    const glm::vec4& player_paint) {
  auto& list = scorelist.add<ScoreList>();
  list.player_name = screens.playernametext1;
  list.rival_names = {draw.Enemyname1, draw.Enemyname2, draw.Enemyname3, draw.Enemyname4};
  list.colours[0] = text_colour(player_paint);
  for (int n = 0; n < 4; ++n) list.colours[n + 1] = text_colour(palette::kRivalPaint[n]);
  list.wreck_mark = kWreckMark;
  list.danger_mark = kDangerMark;
  for (int at = 0; at < 5; ++at) {
    const std::string row = "scorerow" + std::to_string(at + 1);
    const float y = kListTop - (static_cast<float>(at) + 0.5f) * kListRow;
    ScoreList::Row& r = list.rows[at];
    r.chip = image(engine, scorelist, row + "chip", nullptr, {kListChip, y}, glm::vec2(kListChip), glm::vec4(1.0f));
    r.chip->corner_radius = 5.0f;
    r.name = label(engine, scorelist, row + "name", "", {kListName, y}, kListFont, kLeft);
    r.score = label(engine, scorelist, row + "score", "", {kListScore, y}, kListFont, kRight);
    r.mark = image(engine, scorelist, row + "mark", sprites::target(), {kListMark, y}, glm::vec2(kListMarkSize),
                   glm::vec4(1.0f));
    for (Component* c : {static_cast<Component*>(r.chip.get()), static_cast<Component*>(r.name.get()),
                         static_cast<Component*>(r.score.get()), static_cast<Component*>(r.mark.get())}) {
      if (auto* t = dynamic_cast<Text*>(c)) t->anchor = kTopLeft;
      if (auto* i = dynamic_cast<Image*>(c)) i->anchor = kTopLeft;
    }
    r.mark->set_enabled(false);
  }
}

// The ranked table: five rows of rank, name and score, filled when the panel first shows; the
// top three wear medals and the player's row is highlighted in the paint of the player's truck.
void add_results_table(Engine& engine, SceneObject& gameover, const glm::vec4& player_paint) {
  card(engine, gameover, "resultscard", {0.0f, kResultsCardY}, kResultsCard);
  label(engine, gameover, "resultstitle", "RESULTS", {0.0f, kResultsTitle}, kTitleFont).colour = kGold;
  Image& highlight = image(engine, gameover, "playerrow", nullptr, {0.0f, kFirstRow}, kHighlight,
                           glm::vec4(glm::vec3(player_paint), kHighlightAlpha));
  highlight.corner_radius = 12.0f;
  auto& table = gameover.add<Finalscore>();
  Ref<Text>* names[5] = {&table.playernametext, &table.eneme1nametext, &table.eneme2nametext, &table.eneme3nametext,
                         &table.eneme4nametext};
  Ref<Text>* scores[5] = {&table.myscore, &table.enemyscore1, &table.enemyscore2, &table.enemyscore3,
                          &table.enemyscore4};
  const char* name_objects[5] = {"playernametext", "eneme1nametext", "eneme2nametext", "eneme3nametext",
                                 "eneme4nametext"};
  const char* score_objects[5] = {"myscore", "enemyscore1", "enemyscore2", "enemyscore3", "enemyscore4"};
  const glm::vec4 medals[3] = {kGold, kSilver, kBronze};
  for (int row = 0; row < 5; ++row) {
    const float y = kFirstRow - static_cast<float>(row) * kRowHeight;
    const std::string rank = std::to_string(row + 1);
    if (row < 3)
      image(engine, gameover, "medal" + rank, sprites::medal(), {kMedalColumn, y}, glm::vec2(kMedalSize), medals[row]);
    Text& number = label(engine, gameover, "rank" + rank, rank, {kMedalColumn, y - (row < 3 ? 6.0f : 0.0f)},
                         row < 3 ? 24 : kRowFont);
    if (row < 3) {
      number.colour = kDarkInk;
      number.shadow = false;
    }
    *names[row] = label(engine, gameover, name_objects[row], "", {kNameColumn, y}, kRowFont, kLeft);
    *scores[row] = label(engine, gameover, score_objects[row], "", {kScoreColumn, y}, kRowFont, kRight);
  }
  Text& you = label(engine, gameover, "playerrowtag", "YOU", {kYouColumn, kFirstRow}, 24);
  you.colour = kGold;
  auto& marks = gameover.add<ResultsMarks>();
  marks.table = table;
  marks.highlight = highlight;
  marks.you = you;
  marks.first_row_y = kFirstRow;
  marks.row_height = kRowHeight;
}

// The indicator's inset from the screen's edges, in its pixels: inside the safe area.
int arrow_margin(const glm::ivec2& screen) {
  const CanvasFrame frame = canvas_frame(Canvas{}, screen);
  const float inset = std::max(frame.safe_min.x, frame.safe_min.y) + kArrowInset;
  return static_cast<int>(std::lround(inset * frame.scale));
}

void add_indicators(Engine& engine, SceneObject& canvas) {
  for (int n = 0; n < 4; ++n) {
    SceneObject& rival = engine.find_required(names::objects::rival_truck[n]);
    SceneObject& arrow = panel(engine, canvas, ("arrow" + std::to_string(n + 1)).c_str(), false);
    auto& picture = arrow.add<Image>();
    picture.sprite = sprites::arrow();
    picture.colour = palette::kRivalPaint[n];
    picture.size = glm::vec2(kArrowSize);
    picture.on_screen_pixels = true;
    auto& indicator = rival.add<Indicator>();
    indicator.arrow = arrow;
    indicator.margin = arrow_margin(screen_size());
    indicator.set_enabled(false);
  }
}

}  // namespace

GameManager& add_match_screens(Engine& engine, SceneObject& canvas, SceneObject& match_over_notice,
                               const glm::vec4& player_paint) {
  auto& screens = engine.create("GameManager").add<GameManager>();
  screens.skybox = models::sunset_sky();
  // The arrows first: everything else of the screen draws over them.
  add_indicators(engine, canvas);
  screens.timebar = panel(engine, canvas, "timebar", false);
  add_time_bar(engine, *screens.timebar);

  SceneObject& scorelist = panel(engine, canvas, "playerscorelist", true);
  screens.playerscorelist = scorelist;
  Ref<Text>* player_names[4] = {&screens.playernametext1, &screens.playernametext2, &screens.playernametext3,
                                &screens.playernametext4};
  for (int i = 0; i < 4; ++i) {
    Text& name = label(engine, scorelist, "playernametext" + std::to_string(i + 1), "", {0.0f, 0.0f}, kListFont);
    name.object().set_active(false);  // the score list shows the name on the player's row
    *player_names[i] = name;
  }
  const RandomAssignname& draw = add_rival_names(engine, scorelist);
  add_score_list(engine, scorelist, screens, draw, player_paint);

  screens.startpanel = panel(engine, canvas, "startpanel", true);
  add_start_panel(engine, screens, *screens.startpanel);

  dim_behind(match_over_notice, kLightDim);
  gameplay_button(engine, match_over_notice, screens, "ok", "OK", {0.0f, -140.0f});

  SceneObject& gameover = panel(engine, canvas, "Gameoverpanel", false);
  screens.Gameoverpanel = gameover;
  dim_behind(gameover, kDim);
  add_results_table(engine, gameover, player_paint);
  gameplay_button(engine, gameover, screens, "Restart", "RESTART", {-kButtonSpread, kResultsButtons},
                  kResultsButtonFont);
  gameplay_button(engine, gameover, screens, "Mainmenu", "MENU", {kButtonSpread, kResultsButtons}, kResultsButtonFont);

  // The pause button, top right with the score list, which "ok" hides: the match freezes behind
  // the exit panel.
  auto& pause = engine.create("pause", &scorelist)
                    .add<Button>(button_action("GameManager", "OpenExitpanel"),
                                 [manager = Ref<GameManager>(screens)] { manager->OpenExitpanel(); });
  pause.size = hud::kPauseSize;
  pause.anchor = hud::kPause.anchor;
  pause.pivot = hud::kPause.pivot;
  pause.position = hud::kPause.position;
  add_button_label(pause, "II", hud::kPause.font_size);

  SceneObject& exitpanel = panel(engine, canvas, "Exitpanel", false);
  screens.Exitpanel = exitpanel;
  dim_behind(exitpanel, kDim);
  card(engine, exitpanel, "exitcard", {0.0f, 30.0f}, {620.0f, 330.0f});
  label(engine, exitpanel, "exittext", "Leave the match?", {0.0f, 130.0f}, kButtonFont);
  label(engine, exitpanel, "exitpaused", "The match is paused.", {0.0f, 70.0f}, kBodyFont).bold = false;
  gameplay_button(engine, exitpanel, screens, "Yes", "YES", {-kButtonSpread, -40.0f});
  gameplay_button(engine, exitpanel, screens, "No", "NO", {kButtonSpread, -40.0f});
  return screens;
}

}  // namespace wy::scenes
