// The windowed run's pause inputs on the real arena, from made-up SDL events: each opens the
// exit panel and freezes the match until the player closes it.
#include "platform/input/pause_inputs.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "match/countdown.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "scenes/scene_list.hpp"

namespace wy {
namespace {

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event controller(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}
SDL_Event window(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  return e;
}
SDL_Event app(SDL_EventType what) {
  SDL_Event e{};
  e.type = what;
  return e;
}

// The arena a second after START.
class PauseInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load_scene_now(names::scenes::Demo);
    engine.run_frame();
    engine.find("startok")->get<Button>()->click();
    frames(60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame();
  }
  bool exit_panel_shows() { return engine.find("Exitpanel")->active_self(); }
  float clock() { return engine.find("TimeRequiredScript")->get<TimeRequiredScript>()->time; }

  Engine engine{scenes::build_list()};
  PauseInputs inputs;
};

TEST_F(PauseInputsTest, EachPauseInputOpensTheExitPanelAndTheMatchFreezes) {
  const struct {
    const char* name;
    SDL_Event event;
  } cases[] = {{"Escape", key(SDLK_ESCAPE)},
               {"the phone's back button", key(SDLK_AC_BACK)},
               {"a controller's start button", controller(SDL_CONTROLLER_BUTTON_START)},
               {"a controller's B", controller(SDL_CONTROLLER_BUTTON_B)},
               {"losing focus", window(SDL_WINDOWEVENT_FOCUS_LOST)},
               {"going to the background", app(SDL_APP_WILLENTERBACKGROUND)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(exit_panel_shows());
    inputs.handle(c.event, engine);
    EXPECT_TRUE(exit_panel_shows());
    EXPECT_TRUE(engine.paused());
    const float before = clock();
    const glm::vec3 rival = engine.find(names::objects::rival_truck[0])->position();
    frames(30);
    EXPECT_EQ(clock(), before) << "no clock";
    EXPECT_EQ(engine.find(names::objects::rival_truck[0])->position(), rival) << "nothing moves";
    engine.find("No")->get<Button>()->click();
    EXPECT_FALSE(engine.paused());
    inputs.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
    frames(1);
    EXPECT_LT(clock(), before) << "the match goes on";
  }
}

TEST_F(PauseInputsTest, FocusComingBackLeavesTheMatchPausedAndASecondPressCloses) {
  inputs.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), engine);
  EXPECT_TRUE(inputs.away());
  inputs.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
  EXPECT_FALSE(inputs.away());
  EXPECT_TRUE(exit_panel_shows()) << "it resumes only when the player closes it";
  EXPECT_TRUE(engine.paused());

  inputs.handle(key(SDLK_ESCAPE, true), engine);
  EXPECT_TRUE(exit_panel_shows()) << "a held key's repeats do nothing";
  inputs.handle(key(SDLK_ESCAPE), engine);
  EXPECT_FALSE(exit_panel_shows());
  EXPECT_FALSE(engine.paused());

  for (const SDL_Event& other : {key(SDLK_SPACE), key(SDLK_p), controller(SDL_CONTROLLER_BUTTON_A)}) {
    inputs.handle(other, engine);
    EXPECT_FALSE(exit_panel_shows());
  }
}

// Outside a match the back keys go back as the screen's buttons do: on the main menu they ask
// to leave, and a second press stays; start and A do nothing there.
TEST(BackKeyOnTheMenu, OpensTheExitPanelAndASecondPressClosesIt) {
  Engine engine{scenes::build_list()};
  engine.load_scene_now(names::scenes::Main_Menu);
  engine.run_frame();
  PauseInputs inputs;
  SceneObject& exitpanel = engine.find_required("exitpanel");
  for (const SDL_Event& other : {controller(SDL_CONTROLLER_BUTTON_START), controller(SDL_CONTROLLER_BUTTON_A)}) {
    inputs.handle(other, engine);
    EXPECT_FALSE(exitpanel.active_self());
  }
  for (const SDL_Event& back : {key(SDLK_ESCAPE), key(SDLK_AC_BACK), controller(SDL_CONTROLLER_BUTTON_B)}) {
    inputs.handle(back, engine);
    EXPECT_TRUE(exitpanel.active_self());
    inputs.handle(key(SDLK_ESCAPE, true), engine);
    EXPECT_TRUE(exitpanel.active_self()) << "a held key's repeats do nothing";
    inputs.handle(back, engine);
    EXPECT_FALSE(exitpanel.active_self());
    EXPECT_FALSE(engine.quit_requested());
  }
}

// A scene without a pause menu is paused while the window is away and goes on when it is back.
TEST(PauseInputsWithoutMenu, FocusAlonePausesAndResumes) {
  Engine engine{SceneList{}};
  PauseInputs inputs;
  inputs.handle(key(SDLK_ESCAPE), engine);
  EXPECT_FALSE(engine.paused());
  inputs.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), engine);
  EXPECT_TRUE(engine.paused());
  inputs.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
  EXPECT_FALSE(engine.paused());

  // An ad holds the game when the window goes; the ad closing meanwhile must not wake it.
  engine.set_held_by_service(true);
  inputs.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), engine);
  engine.set_held_by_service(false);
  EXPECT_TRUE(engine.paused()) << "still away";
  inputs.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
  EXPECT_FALSE(engine.paused());
}

}  // namespace
}  // namespace wy
