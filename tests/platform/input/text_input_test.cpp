// SDL's keyboard events through the text input to the focused field: typing, editing keys, the
// clipboard, the end of the edit, and the keys it leaves to the game.
#include "platform/input/text_input.hpp"

#include <cstring>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"

namespace wy {
namespace {

// Builds SDL events by hand and passes them straight to a TextInput, without SDL's queue, then
// checks what they did to one InputField on a canvas. The returned bool tells whether the event
// was taken or is left to the game. Where SDL's own text-input state is checked, follow_focus runs
// first to bring it into line with the field's focus.
class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clipboard needs a video driver; the offscreen one keeps it in the process.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    text_input.emplace();
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    field = &engine.create("input", &canvas).add<InputField>();
    field->size = {400.0f, 60.0f};
    field->character_limit = 12;
    field->on_end_edit.push_back([this] { ++ended; });
  }
  void TearDown() override {
    // The TextInput has to go while the video subsystem is still up; a plain member would outlive
    // TearDown, hence the optional.
    text_input.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return text_input->handle(e, engine);
  }
  bool key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return text_input->handle(e, engine);
  }

  Engine engine{SceneList{}};
  std::optional<TextInput> text_input;
  InputField* field = nullptr;
  int ended = 0;
};

TEST_F(TextInputTest, WithoutAFocusedFieldTheKeysAreTheGames) {
  EXPECT_FALSE(type("a"));
  EXPECT_FALSE(key(SDLK_SPACE));
  EXPECT_FALSE(key(SDLK_ESCAPE));
  text_input->follow_focus(engine, {1280, 720});
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard without a field";
  EXPECT_EQ(field->text(), "");
}

TEST_F(TextInputTest, TheFocusedFieldTakesTypingEditingKeysAndTheClipboard) {
  field->focus();
  text_input->follow_focus(engine, {1280, 720});
  EXPECT_TRUE(SDL_IsTextInputActive()) << "a phone shows its keyboard";
  EXPECT_TRUE(type("Zoë "));
  EXPECT_TRUE(key(SDLK_SPACE)) << "its text comes as text; the key presses no button";
  EXPECT_TRUE(type("Z"));
  // The text is "Zoë Z" here, so two backspaces take the Z and the space. Had the space key added
  // a space of its own, one would be left over.
  EXPECT_TRUE(key(SDLK_BACKSPACE));
  EXPECT_TRUE(key(SDLK_BACKSPACE));
  EXPECT_EQ(field->text(), "Zoë");
  key(SDLK_LEFT, KMOD_LSHIFT);
  key(SDLK_c, KMOD_LCTRL);
  // End has to drop the selection of the ë first, or the paste would replace it instead of adding
  // another.
  key(SDLK_END);
  key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field->text(), "Zoëë") << "the ë copied and pasted";
  SDL_SetClipboardText("\tline one\nline two and more than twelve");
  key(SDLK_a, KMOD_LCTRL);
  // Replaces the selected "Zoëë". Without the tab and the line break the clipboard starts "line
  // oneline two", and its first 12 characters are "line oneline".
  key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field->text(), "line oneline") << "pasted without its control characters, to the limit";
  key(SDLK_HOME);
  key(SDLK_DELETE);
  key(SDLK_RIGHT, KMOD_LSHIFT);
  // Delete took the l and shift with right selected the i, so the cut puts that i on the clipboard
  // in place of the long text.
  key(SDLK_x, KMOD_LCTRL);
  EXPECT_EQ(field->text(), "ne oneline");
  key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field->text(), "ine oneline") << "cut, then pasted back";
  EXPECT_FALSE(key(SDLK_F11)) << "full screen stays the game's";
  EXPECT_TRUE(key(SDLK_RETURN));
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, 1);
  text_input->follow_focus(engine, {1280, 720});
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(key(SDLK_ESCAPE)) << "with the edit over, escape is the game's again";
}

TEST_F(TextInputTest, EscapeEndsTheEditAndTakesNothingElse) {
  field->focus();
  type("Ann");
  EXPECT_TRUE(key(SDLK_ESCAPE));
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(field->text(), "Ann");
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace wy
