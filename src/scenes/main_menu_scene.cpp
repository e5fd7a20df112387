#include "scenes/main_menu_scene.hpp"

#include <string>

#include "match/pending_points.hpp"
#include "match/stored_keys.hpp"
#include "menus/main_menu.hpp"
#include "platform/audio/synthesized_sounds.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/models/scene_models.hpp"
#include "scenes/models/shapes.hpp"
#include "scenes/screen_kit.hpp"
#include "scenes/showroom.hpp"

namespace wy::scenes {
namespace {

using namespace kit;
namespace palette = models::palette;

// The menu's column, in reference pixels from the middle of the safe area; it fits the
// narrowest shape (a phone held upright, 677 wide) and the lowest (4:3, 677 high). The title
// hangs from the top edge, the settings from the top-right corner and the last row sits on the
// bottom corners.
// Where a button of the menu sits and how big its caption is.
struct ButtonPlace {
  glm::vec2 position{0.0f};
  glm::vec2 size = kButtonSize;
  int font_size = kButtonFont;
  glm::vec2 anchor = kMiddle;
  glm::vec2 pivot = kMiddle;
};

constexpr int kMenuTitleFont = 64;
constexpr float kTitleDrop = -6.0f;
constexpr glm::vec2 kBankAt{0.0f, 214.0f};
constexpr int kBankFont = 26;
constexpr glm::vec2 kNameLabelAt{-178.0f, 150.0f};
constexpr glm::vec2 kFieldAt{48.0f, 150.0f};
constexpr glm::vec2 kFieldSize{420.0f, 64.0f};
constexpr int kFieldFont = 30;
constexpr int kNameLimit = 12;  // fits the field, the results table and the score list
constexpr ButtonPlace kPlay{{0.0f, 42.0f}, {380.0f, 104.0f}, 60};
constexpr glm::vec2 kRowButton{300.0f, 80.0f};
constexpr int kRowFont = 30;
constexpr float kRowSpread = 160.0f;
constexpr float kSecondRow = -72.0f;
constexpr float kThirdRow = -170.0f;
constexpr glm::vec2 kCornerButton{240.0f, 72.0f};
constexpr int kCornerFont = 28;
constexpr float kCornerLift = 8.0f;  // the rim shows below a button
constexpr ButtonPlace kSettings{{0.0f, 0.0f}, {84.0f, 84.0f}, 0, kTopRight, kTopRight};
constexpr glm::vec2 kGearSize{60.0f, 60.0f};

// The panels: a card each, over the dimmed menu.
constexpr glm::vec2 kExitCard{560.0f, 300.0f};
constexpr glm::vec2 kSettingsCard{600.0f, 500.0f};
constexpr glm::vec2 kRateCard{620.0f, 380.0f};
constexpr glm::vec2 kPanelButton{240.0f, 84.0f};
constexpr glm::vec2 kSwitchButton{420.0f, 84.0f};
constexpr glm::vec2 kSwitchPicture{56.0f, 56.0f};
constexpr float kSwitchPictureAt = -150.0f;  // from the switch's centre
constexpr glm::vec2 kCrossButton{72.0f, 72.0f};

// The backdrop: two of the trucks turning on plates either side of the column, seen from a
// showroom camera; wide screens show them whole, a phone upright shows the floor.
constexpr glm::vec3 kCameraAt{0.0f, 8.0f, -17.0f};
constexpr glm::vec3 kCameraAngles{19.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 40.0f;
constexpr float kTruckSide = 8.8f;
constexpr float kTruckDepth = 3.0f;
constexpr float kTurnDegreesPerSecond = 24.0f;
constexpr glm::vec3 kPlateSize{5.2f, 0.2f, 5.2f};
constexpr float kPlateRim = 0.35f;
constexpr glm::vec2 kBankChip{300.0f, 40.0f};
constexpr float kFloorHalf = 114.0f;  // whole cells of the grid
constexpr float kFloorLines = 6.0f;   // the showroom floor's painted grid
constexpr float kLineWidth = 0.12f;
constexpr float kFogStart = 45.0f;  // the grid fades into the horizon before its lines crowd
constexpr float kFogEnd = 110.0f;

constexpr float kTuneVolume = 0.35f;

// What the player has to spend in the shop: the balance and the points waiting to be banked.
class BankLabel : public Component {
 public:
  Ref<Text> label;
  void update() override {
    const StoredSettings& settings = engine().settings();
    const int bank =
        saturated_sum(settings.get_int(names::keys::Highscore), settings.get_int(names::keys::Totallscore));
    label->text = "BANK " + std::to_string(bank);
  }
};

Button& menu_button(Engine& engine, SceneObject& parent, MenuManager& menu, const char* name, const char* caption,
                    const ButtonPlace& place) {
  Button& b = button(
      engine, parent, name, caption, place.position, button_action("MenuManager", "Btnclick", name),
      [menu = Ref<MenuManager>(menu), name = std::string(name)] { menu->Btnclick(name); }, place.size, place.font_size);
  anchor_button(b, place.anchor, place.pivot);
  return b;
}

ButtonPlace row_place(float x, float y) { return {{x, y}, kRowButton, kRowFont}; }

void add_backdrop(Engine& engine) {
  SceneLook& look = engine.system<SceneLook>();
  look.sky = models::day_sky();
  look.fog_start = kFogStart;
  look.fog_end = kFogEnd;
  SceneObject& floor = engine.create("Floor");
  auto mesh = std::make_shared<Mesh>();
  // Fog is reckoned per vertex, so the floor is cut into cells, its grid lines with them.
  for (float x = -kFloorHalf; x < kFloorHalf; x += kFloorLines)
    for (float z = -kFloorHalf; z < kFloorHalf; z += kFloorLines) {
      models::add_ground_quad(*mesh, x, z, x + kFloorLines, z + kFloorLines, 0.0f, palette::kAsphalt);
      models::add_ground_quad(*mesh, x - kLineWidth, z, x + kLineWidth, z + kFloorLines, 0.01f, palette::kKerb);
      models::add_ground_quad(*mesh, x, z - kLineWidth, x + kFloorLines, z + kLineWidth, 0.01f, palette::kKerb);
    }
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 centre{side * kTruckSide, 0.0f, kTruckDepth};
    models::add_box(*mesh, kPlateSize, centre + glm::vec3(0.0f, kPlateSize.y * 0.5f, 0.0f), palette::kPavement);
    models::add_box(*mesh, kPlateSize + glm::vec3(2.0f * kPlateRim, -0.1f, 2.0f * kPlateRim),
                    centre + glm::vec3(0.0f, (kPlateSize.y - 0.1f) * 0.5f, 0.0f), palette::kWarningYellow);
  }
  auto& floor_look = floor.add<MeshRenderer>();
  floor_look.mesh = std::move(mesh);
  floor_look.material = std::make_shared<Material>(Material{"showroom floor", palette::kWhite, false});
  const struct {
    int kind;
    int weapon;
    glm::vec4 paint;
    float side;
  } trucks[] = {{2, 0, palette::kPlayerPaint, -1.0f}, {1, 1, palette::kRivalPaint[1], 1.0f}};
  for (const auto& t : trucks) {
    SceneObject& truck = engine.create(t.side < 0.0f ? "ShowTruckLeft" : "ShowTruckRight");
    truck.set_position({t.side * kTruckSide, kPlateSize.y, kTruckDepth});
    truck.set_rotation(euler_degrees({0.0f, t.side * 135.0f, 0.0f}));
    SceneObject& model = models::add_truck_model(engine, truck, t.kind, t.paint);
    for (SceneObject* part : model.children()) {
      const bool arm = part->name() == "HammerArm";
      part->set_name(part->name() + " " + truck.name());
      if (arm) models::add_weapon_model(engine, *part, t.weapon, "Weapon " + truck.name());
    }
    truck.add<Turntable>().degrees_per_second = -t.side * kTurnDegreesPerSecond;
  }
  SceneObject& camera = engine.create("Main Camera");
  camera.add<Camera>().field_of_view = kCameraFieldOfView;
  camera.set_position(kCameraAt);
  camera.set_rotation(euler_degrees(kCameraAngles));
}

void add_title_and_name(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  Text& title = label(engine, canvas, "title", "WRECKYARD", {0.0f, kTitleDrop}, kMenuTitleFont, kTop);
  title.anchor = kTop;
  title.colour = kGold;
  card(engine, canvas, "bankchip", kBankAt, kBankChip).corner_radius = kBankChip.y * 0.5f;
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
  Button& settings = menu_button(engine, canvas, menu, "Seeting", "", kSettings);
  button_picture(settings, sprites::gear(), kGearSize).colour = kDarkInk;
}

void add_exit_panel(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  SceneObject& exitpanel = panel(engine, canvas, "exitpanel", false);
  dim_behind(exitpanel, kDim);
  card(engine, exitpanel, "exitcard", {0.0f, 0.0f}, kExitCard);
  label(engine, exitpanel, "exittext", "LEAVE THE GAME?", {0.0f, 70.0f}, 44).colour = kGold;
  menu_button(engine, exitpanel, menu, "Yes", "YES", {{-140.0f, -60.0f}, kPanelButton, 40});
  menu_button(engine, exitpanel, menu, "No", "NO", {{140.0f, -60.0f}, kPanelButton, 40}).answers_back = true;
  menu.exitpanel = exitpanel;
}

void add_settings_panel(Engine& engine, SceneObject& canvas, MenuManager& menu) {
  SceneObject& seetinpanel = panel(engine, canvas, "seetinpanel", false);
  dim_behind(seetinpanel, kDim);
  card(engine, seetinpanel, "seetingcard", {0.0f, 0.0f}, kSettingsCard);
  label(engine, seetinpanel, "seetingtitle", "SETTINGS", {0.0f, 190.0f}, kTitleFont).colour = kGold;
  menu_button(engine, seetinpanel, menu, "seetingcross", "X",
              {{kSettingsCard.x * 0.5f - 56.0f, kSettingsCard.y * 0.5f - 56.0f}, kCrossButton, 40})
      .answers_back = true;
  Button& sound = menu_button(engine, seetinpanel, menu, "Sound", "SOUND", {{0.0f, 80.0f}, kSwitchButton, 36});
  menu.btnsound = button_picture(sound, sprites::sound_on(), kSwitchPicture, kSwitchPictureAt);
  Button& vibrate = menu_button(engine, seetinpanel, menu, "VIBRATE", "VIBRATION", {{0.0f, -20.0f}, kSwitchButton, 36});
  menu.BTN = button_picture(vibrate, sprites::vibration_on(), kSwitchPicture, kSwitchPictureAt);
  for (Image* picture : {menu.btnsound.get(), menu.BTN.get()}) picture->colour = kDarkInk;
  menu_button(engine, seetinpanel, menu, "Policy", "PRIVACY POLICY", {{0.0f, -140.0f}, kSwitchButton, 32});
  menu.sound = sprites::sound_on();
  menu.sounoff = sprites::sound_off();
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
  menu.audio = tune;

  SceneObject& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  add_title_and_name(engine, canvas, menu);
  add_main_buttons(engine, canvas, menu);
  add_rate_panel(engine, canvas, menu);
  add_settings_panel(engine, canvas, menu);
  add_exit_panel(engine, canvas, menu);
  add_backdrop(engine);
}

}  // namespace wy::scenes
