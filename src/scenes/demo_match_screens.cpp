#include "scenes/demo_match_screens.hpp"

#include <string>

#include "match/in_match_screens.hpp"
#include "match/offscreen_indicator.hpp"
#include "match/results_table.hpp"
#include "match/rival_names.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/demo_hud.hpp"
#include "scenes/models/arena_models.hpp"

namespace wy::scenes {
namespace {

// In-match buttons: big enough for a thumb, their labels in the button font.
constexpr glm::vec2 kButtonSize{320.0f, 96.0f};
constexpr int kButtonFont = 48;
constexpr int kRowFont = 36;
constexpr float kRowHeight = 56.0f;
constexpr float kTableTop = 170.0f;  // above the centre: the title's row
constexpr float kNameColumn = -60.0f;
constexpr float kScoreColumn = 200.0f;

SceneObject& panel(Engine& engine, SceneObject& parent, const char* name, bool active) {
  SceneObject& object = engine.create(name, &parent);
  object.set_active(active);
  return object;
}

Text& label(Engine& engine, SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 position,
            int font_size, glm::vec2 pivot = {0.5f, 0.5f}) {
  Text& t = engine.create(name, &parent).add<Text>();
  t.text = text;
  t.position = position;
  t.font_size = font_size;
  t.pivot = pivot;
  return t;
}

// A button that passes its own name to the in-match screens' handler.
Button& gameplay_button(Engine& engine, SceneObject& parent, GameManager& manager, const char* name,
                        const char* caption, glm::vec2 position) {
  auto& button = engine.create(name, &parent)
                     .add<Button>(button_action("GameManager", "Gameplaybuttons", name),
                                  [manager = Ref<GameManager>(manager), name = std::string(name)] {
                                    manager->Gameplaybuttons(name);
                                  });
  button.size = kButtonSize;
  button.position = position;
  add_button_label(button, caption, kButtonFont);
  return button;
}

// The ranked table: five rows of name and score, filled when the panel first shows.
void add_results_table(Engine& engine, SceneObject& gameover) {
  label(engine, gameover, "resultstitle", "RESULTS", {0.0f, kTableTop + kRowHeight}, kButtonFont);
  auto& table = gameover.add<Finalscore>();
  Ref<Text>* names[5] = {&table.playernametext, &table.eneme1nametext, &table.eneme2nametext, &table.eneme3nametext,
                         &table.eneme4nametext};
  Ref<Text>* scores[5] = {&table.myscore, &table.enemyscore1, &table.enemyscore2, &table.enemyscore3,
                          &table.enemyscore4};
  const char* name_objects[5] = {"playernametext", "eneme1nametext", "eneme2nametext", "eneme3nametext",
                                 "eneme4nametext"};
  const char* score_objects[5] = {"myscore", "enemyscore1", "enemyscore2", "enemyscore3", "enemyscore4"};
  for (int row = 0; row < 5; ++row) {
    const float y = kTableTop - static_cast<float>(row) * kRowHeight;
    label(engine, gameover, "rank" + std::to_string(row + 1), std::to_string(row + 1) + ".", {kNameColumn - 60.0f, y},
          kRowFont, {1.0f, 0.5f});
    *names[row] = label(engine, gameover, name_objects[row], "", {kNameColumn, y}, kRowFont, {0.0f, 0.5f});
    *scores[row] = label(engine, gameover, score_objects[row], "", {kScoreColumn, y}, kRowFont, {1.0f, 0.5f});
  }
}

void add_rival_names(Engine& engine, SceneObject& scorelist) {
  auto& draw = engine.create("RandomAssignname").add<RandomAssignname>();
  Ref<Text>* fields[4] = {&draw.Enemyname1, &draw.Enemyname2, &draw.Enemyname3, &draw.Enemyname4};
  for (int n = 0; n < 4; ++n) {
    Text& name = label(engine, scorelist, "Enemyname" + std::to_string(n + 1), "", {0.0f, 0.0f}, kRowFont);
    name.object().set_active(false);  // shown by the score list once the layout has room for it
    *fields[n] = name;
  }
}

void add_indicators(Engine& engine, SceneObject& canvas) {
  for (int n = 0; n < 4; ++n) {
    SceneObject& rival = *engine.find(names::objects::rival_truck[n]);
    SceneObject& arrow = panel(engine, canvas, ("arrow" + std::to_string(n + 1)).c_str(), false);
    auto& indicator = rival.add<Indicator>();
    indicator.arrow = arrow;
    indicator.set_enabled(false);
  }
}

}  // namespace

GameManager& add_match_screens(Engine& engine, SceneObject& canvas, SceneObject& match_over_notice) {
  auto& screens = engine.create("GameManager").add<GameManager>();
  screens.skybox = models::sunset_sky();
  screens.timebar = panel(engine, canvas, "timebar", false);
  screens.startpanel = panel(engine, canvas, "startpanel", true);
  gameplay_button(engine, *screens.startpanel, screens, "startok", "START", {0.0f, 0.0f});

  SceneObject& scorelist = panel(engine, canvas, "playerscorelist", true);
  screens.playerscorelist = scorelist;
  Ref<Text>* player_names[4] = {&screens.playernametext1, &screens.playernametext2, &screens.playernametext3,
                                &screens.playernametext4};
  for (int i = 0; i < 4; ++i) {
    Text& name = label(engine, scorelist, "playernametext" + std::to_string(i + 1), "", {0.0f, 0.0f}, kRowFont);
    name.object().set_active(false);  // shown by the score list once the layout has room for it
    *player_names[i] = name;
  }
  add_rival_names(engine, scorelist);

  gameplay_button(engine, match_over_notice, screens, "ok", "OK", {0.0f, -140.0f});

  SceneObject& gameover = panel(engine, canvas, "Gameoverpanel", false);
  screens.Gameoverpanel = gameover;
  add_results_table(engine, gameover);
  gameplay_button(engine, gameover, screens, "Restart", "RESTART", {-180.0f, -210.0f});
  gameplay_button(engine, gameover, screens, "Mainmenu", "MENU", {180.0f, -210.0f});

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
  label(engine, exitpanel, "exittext", "Leave the match?", {0.0f, 90.0f}, kButtonFont);
  gameplay_button(engine, exitpanel, screens, "Yes", "YES", {-180.0f, -40.0f});
  gameplay_button(engine, exitpanel, screens, "No", "NO", {180.0f, -40.0f});

  add_indicators(engine, canvas);
  return screens;
}

}  // namespace wy::scenes
