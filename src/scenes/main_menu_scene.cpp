/*
 * Builds the main menu out of kit widgets around a single MenuManager, which is created first
 * because the press handlers hold a reference to it. A button made by menu_button passes its own
 * object name to Btnclick, so the name strings are the link between layout and behaviour. The
 * builders also hand the manager the field, panels, pictures and sprites it works with. The layout
 * constants serve twice: they place the buttons, and build_main_menu derives from them the room
 * left for the showroom trucks.
 */
#include "scenes/main_menu_scene.hpp"

#include <string>

#include "match/pending_points.hpp"
#include "match/stored_keys.hpp"
#include "menus/main_menu.hpp"
#include "platform/audio/synthesized_sounds.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "scenes/menu_showroom.hpp"
#include "scenes/screen_kit.hpp"

namespace wy::scenes {
namespace {

using namespace kit;

// The menu's column, in reference pixels from the middle of the safe area; it fits the
// narrowest shape (a phone held upright, 677 wide) and the lowest (4:3, 677 high). The title
// hangs from the top edge, the settings from the top-right corner and the last row sits on the
// bottom corners.
// Where a button of the menu sits and how big its caption is.
struct ButtonPlace {
  glm::vec2 position{0.0f};
  glm::vec2 size = kButtonSize;
  int font_size = kButtonFont;
  // Anchor and pivot default to the middle, so a place that gives only position, size and font is
  // measured from the centre of the safe area.
  glm::vec2 anchor = kMiddle;
  glm::vec2 pivot = kMiddle;
};

constexpr int kMenuTitleFont = 64;
constexpr float kTitleDrop = -6.0f;
constexpr glm::vec2 kBankAt{0.0f, 214.0f};
constexpr int kBankFont = 26;
constexpr glm::vec2 kBankChip{300.0f, 40.0f};
// The field spans x from -162 to 258 (48 less and plus half of 420), which leaves 16 pixels
// between it and the label's point at -178. Move or resize them together.
constexpr glm::vec2 kNameLabelAt{-178.0f, 150.0f};
constexpr glm::vec2 kFieldAt{48.0f, 150.0f};
constexpr glm::vec2 kFieldSize{420.0f, 64.0f};
constexpr int kFieldFont = 30;
constexpr int kNameLimit = 12;  // fits the field, the results table and the score list
// Spans y from -10 to 94: 24 pixels under the name field and 22 above the second row.
constexpr ButtonPlace kPlay{{0.0f, 42.0f}, {380.0f, 104.0f}, 60};
constexpr glm::vec2 kRowButton{300.0f, 80.0f};
constexpr int kRowFont = 30;
// Half the distance between a row's two centres. With buttons 300 wide it leaves 20 pixels between
// them and puts the outer edges at 310 either side, 620 in all, inside the narrowest 677.
constexpr float kRowSpread = 160.0f;
constexpr float kSecondRow = -72.0f;
constexpr float kThirdRow = -170.0f;
constexpr glm::vec2 kCornerButton{240.0f, 72.0f};
constexpr int kCornerFont = 28;
constexpr float kCornerLift = 8.0f;  // the rim shows below a button
// Anchor and pivot are the same corner, so a zero offset sets the button flush into it. The font
// size is 0 because the caption is empty and a gear stands in for it.
constexpr ButtonPlace kSettings{{0.0f, 0.0f}, {84.0f, 84.0f}, 0, kTopRight, kTopRight};
constexpr glm::vec2 kGearSize{60.0f, 60.0f};

// The panels: a card each, over the dimmed menu.
constexpr glm::vec2 kExitCard{560.0f, 300.0f};
constexpr glm::vec2 kSettingsCard{600.0f, 500.0f};
constexpr glm::vec2 kRateCard{620.0f, 380.0f};
// Pairs of these sit at 140 either side of a card's middle, which keeps 40 pixels between them
// and, on the 560 wide exit card, 20 to each edge.
constexpr glm::vec2 kPanelButton{240.0f, 84.0f};
constexpr glm::vec2 kSwitchButton{420.0f, 84.0f};
constexpr glm::vec2 kSwitchPicture{56.0f, 56.0f};
constexpr float kSwitchPictureAt = -150.0f;  // from the switch's centre
constexpr glm::vec2 kCrossButton{72.0f, 72.0f};

constexpr float kTuneVolume = 0.35f;

// What the player has to spend in the shop: the balance and the points waiting to be banked.
class BankLabel : public Component {
 public:
  Ref<Text> label;
  // Reads both settings every frame, so the label follows a change whoever makes it. A plain int
  // addition could overflow with large stored values, hence saturated_sum.
  void update() override {
    const StoredSettings& settings = engine().settings();
    const int bank =
        saturated_sum(settings.get_int(names::keys::Highscore), settings.get_int(names::keys::Totallscore));
    label->text = "BANK " + std::to_string(bank);
  }
};

// The name is both the scene object's name and the string Btnclick receives, so changing it
// changes what the press asks for, while the caption can change freely. The handler outlives this
// call, so it keeps its own std::string copy. The button is returned for callers that add a
// picture or the back key.
Button& menu_button(Engine& engine, SceneObject& parent, MenuManager& menu, const char* name, const char* caption,
                    const ButtonPlace& place) {
  Button& b = button(
      engine, parent, name, caption, place.position, button_action("MenuManager", "Btnclick", name),
      [menu = Ref<MenuManager>(menu), name = std::string(name)] { menu->Btnclick(name); }, place.size, place.font_size);
  anchor_button(b, place.anchor, place.pivot);
  return b;
}

ButtonPlace row_place(float x, float y) { return {{x, y}, kRowButton, kRowFont}; }

void add_title_and_name(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  Text& title = label(engine, canvas, "title", "WRECKYARD", {0.0f, kTitleDrop}, kMenuTitleFont, kTop);
  title.anchor = kTop;
  title.colour = kGold;
  // A radius of half the height, 20 here, rounds the chip's ends fully.
  card(engine, canvas, "bankchip", kBankAt, kBankChip).corner_radius = kBankChip.y * 0.5f;
  // The 0 is only a placeholder until BankLabel's first update.
  Text& bank = label(engine, canvas, "bank", "BANK 0", kBankAt, kBankFont);
  bank.colour = kGold;
  canvas.add<BankLabel>().label = bank;
  label(engine, canvas, "namelabel", "NAME", kNameLabelAt, kBodyFont, kRight);
  InputField& field = text_field(engine, canvas, "input", kFieldAt, kFieldSize, kFieldFont, MenuManager::kDefaultName);
  field.character_limit = kNameLimit;
  // Every edit stores the name at once, so a game closed mid-word keeps what was typed.
  field.on_value_changed.push_back([menu = Ref<MenuManager>(menu)] { menu->setname(); });
  menu.input = field;
}

void add_main_buttons(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  menu_button(engine, canvas, menu, "Play", "PLAY", kPlay);
  menu_button(engine, canvas, menu, "Selection", "TRUCKS", row_place(-kRowSpread, kSecondRow));
  menu_button(engine, canvas, menu, "Watchvideo", "+500 VIDEO", row_place(kRowSpread, kSecondRow));
  menu_button(engine, canvas, menu, "Leaderboard", "LEADERBOARD", row_place(-kRowSpread, kThirdRow));
  menu_button(engine, canvas, menu, "Rateus", "RATE US", row_place(kRowSpread, kThirdRow));
  menu_button(engine, canvas, menu, "MoreGames", "MORE GAMES",
              {{0.0f, kCornerLift}, kCornerButton, kCornerFont, kBottomLeft, kBottomLeft});
  // The back key leaves the menu as EXIT does, through the exit panel.
  menu_button(engine, canvas, menu, "Exit", "EXIT",
              {{0.0f, kCornerLift}, kCornerButton, kCornerFont, kBottomRight, kBottomRight})
      .answers_back = true;
  // Made without a caption; the gear picture is its only marking.
  Button& settings = menu_button(engine, canvas, menu, "Seeting", "", kSettings);
  button_picture(settings, sprites::gear(), kGearSize).colour = kDarkInk;
}

void add_exit_panel(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  SceneObject& exitpanel = panel(engine, canvas, "exitpanel", false);
  dim_behind(exitpanel, kDim);
  card(engine, exitpanel, "exitcard", {0.0f, 0.0f}, kExitCard);
  label(engine, exitpanel, "exittext", "LEAVE THE GAME?", {0.0f, 70.0f}, 44).colour = kGold;
  menu_button(engine, exitpanel, menu, "Yes", "YES", {{-140.0f, -60.0f}, kPanelButton, 40});
  // Each panel gives answers_back to the button that dismisses it, as the menu gives it to EXIT.
  menu_button(engine, exitpanel, menu, "No", "NO", {{140.0f, -60.0f}, kPanelButton, 40}).answers_back = true;
  menu.exitpanel = exitpanel;
}

void add_settings_panel(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  SceneObject& seetinpanel = panel(engine, canvas, "seetinpanel", false);
  dim_behind(seetinpanel, kDim);
  card(engine, seetinpanel, "seetingcard", {0.0f, 0.0f}, kSettingsCard);
  label(engine, seetinpanel, "seetingtitle", "SETTINGS", {0.0f, 190.0f}, kTitleFont).colour = kGold;
  // Half the card less 56 puts the centre at (244, 194); with a half size of 36, the cross stays
  // 20 pixels inside the card's top and right edges.
  menu_button(engine, seetinpanel, menu, "seetingcross", "X",
              {{kSettingsCard.x * 0.5f - 56.0f, kSettingsCard.y * 0.5f - 56.0f}, kCrossButton, 40})
      .answers_back = true;
  Button& sound = menu_button(engine, seetinpanel, menu, "Sound", "SOUND", {{0.0f, 80.0f}, kSwitchButton, 36});
  // Both switches are built with their "on" picture, whatever is stored; the manager gets the
  // Image itself, so the picture can be swapped later.
  menu.btnsound = button_picture(sound, sprites::sound_on(), kSwitchPicture, kSwitchPictureAt);
  Button& vibrate = menu_button(engine, seetinpanel, menu, "VIBRATE", "VIBRATION", {{0.0f, -20.0f}, kSwitchButton, 36});
  menu.BTN = button_picture(vibrate, sprites::vibration_on(), kSwitchPicture, kSwitchPictureAt);
  for (Image* picture : {menu.btnsound.get(), menu.BTN.get()}) picture->colour = kDarkInk;
  menu_button(engine, seetinpanel, menu, "Policy", "PRIVACY POLICY", {{0.0f, -140.0f}, kSwitchButton, 32});
  menu.sound = sprites::sound_on();
  menu.sounoff = sprites::sound_off();
  // Mind the names: vibarate holds the "off" picture and secoundimage the "on" one.
  menu.vibarate = sprites::vibration_off();
  menu.secoundimage = sprites::vibration_on();
  menu.seetinpanel = seetinpanel;
}

void add_rate_panel(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  SceneObject& rateuspanel = panel(engine, canvas, "rateuspanel", false);
  dim_behind(rateuspanel, kDim);
  card(engine, rateuspanel, "ratecard", {0.0f, 0.0f}, kRateCard);
  label(engine, rateuspanel, "ratetitle", "ENJOYING WRECKYARD?", {0.0f, 120.0f}, 40).colour = kGold;
  Text& ask = label(engine, rateuspanel, "ratetext", "A rating helps us build more.", {0.0f, 50.0f}, kBodyFont);
  ask.bold = false;
  // Named apart from the menu's own "Rateus", since the name is all that tells the two presses
  // apart in Btnclick.
  menu_button(engine, rateuspanel, menu, "Rateus1", "RATE NOW", {{-140.0f, -80.0f}, kPanelButton, 34});
  menu_button(engine, rateuspanel, menu, "RateUscross", "NOT NOW", {{140.0f, -80.0f}, kPanelButton, 34}).answers_back =
      true;
  menu.rateuspanel = rateuspanel;
}

}  // namespace

void build_main_menu(Engine& engine) {
  auto& menu = engine.create("MenuManager").add<MenuManager>();
  auto& tune = engine.create("audio").add<AudioSource>();
  tune.clip = synthesized_sound(Sound::MenuTune);
  tune.volume = kTuneVolume;
  tune.loop = true;
  // The source is only set up here and handed over; nothing in this function starts it.
  menu.audio = tune;

  SceneObject& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  add_title_and_name(engine, canvas, menu);
  add_main_buttons(engine, canvas, menu);
  add_rate_panel(engine, canvas, menu);
  add_settings_panel(engine, canvas, menu);
  add_exit_panel(engine, canvas, menu);
  // Works out to a half width of 310 (160 + 150), a rows' bottom of -210 (-170 - 40) and a corner
  // row top of 80 (8 + 72). The settings button's height alone gives its bottom, 84, which holds
  // only while kSettings keeps a zero vertical offset.
  add_menu_showroom(engine, {.column_half_width = kRowSpread + kRowButton.x * 0.5f,
                             .rows_bottom = kThirdRow - kRowButton.y * 0.5f,
                             .corner_row_top = kCornerLift + kCornerButton.y,
                             .settings_bottom = kSettings.size.y});
}

}  // namespace wy::scenes
