// The one-line text field: what gets in, editing at the caret as the keyboard does, the focus a
// press gives and takes, and the pieces that show it.
#include "platform/ui/input_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_pointers.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace wy::test {
namespace {

// Plain fields come first, driven by direct calls: type replaces the whole text, insert puts
// characters in at the caret or over a selection, and both go through the same filter and
// character limit. The editing test carries text, caret and selection from step to step and counts
// change events against real changes of text. The fixture near the end adds an engine, a canvas
// and the pieces that show a field. There presses reach the fields through CanvasPointers, focus
// passes from one field to the other, and the pieces are checked after run_frame has brought them
// up to date.
TEST(InputField, TheLimitCountsCharactersAndNeverCutsOneInHalf) {
  struct Row {
    int limit;
    std::string typed;
    std::string kept;
  };
  // A limit of 0 means no limit. Zoë is four bytes but three characters, so a limit of 3 keeps it
  // whole, and a limit of 2 drops both bytes of the ë. Four of the five Japanese characters, at
  // three bytes each, make 12 bytes.
  const Row rows[] = {
      {0, "Anything at all", "Anything at all"},
      {3, "Annabel", "Ann"},
      {3, "Zoë", "Zoë"},
      {2, "Zoë", "Zo"},
      {4, "日本語です", "日本語で"},
      {5, "ab", "ab"},
  };
  for (const Row& row : rows) {
    InputField field;
    field.character_limit = row.limit;
    field.type(row.typed);
    EXPECT_EQ(field.text(), row.kept) << row.typed << " limited to " << row.limit;
  }
}

// Whatever is typed, pasted or set, only whole valid characters that a label can show get in.
TEST(InputField, OnlyValidUtf8WithoutControlCharactersGetsIn) {
  struct Row {
    const char* what;
    std::string typed;
    std::string kept;
  };
  // Some literals are split because a hex escape swallows the hex digits after it: \x80 followed
  // directly by an a would be read as \x80a. Bad bytes go and the text on both sides of them
  // stays. Of the terminal sequence only the escape character is dropped, since [31m is printable.
  const Row rows[] = {
      {"a lone continuation byte",
       "Ad\x80"
       "a",
       "Ada"},
      {"a cut sequence", "Zo\xC3", "Zo"},
      {"an overlong slash",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"a surrogate", "x\xED\xA0\x80y", "xy"},
      {"beyond U+10FFFF", "x\xF4\x90\x80\x80y", "xy"},
      {"line breaks and tabs", "An\nn\ta\r", "Anna"},
      {"escape and delete", "\x1b[31mRed\x7f", "[31mRed"},
      {"a C1 control",
       "a\xC2\x85"
       "b",
       "ab"},
      {"a right-to-left override",
       "abc\xE2\x80\xAE"
       "def",
       "abcdef"},
      {"right-to-left letters", "שלום עולם", "שלום עולם"},
      {"an emoji", "🚚 go", "🚚 go"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InputField field;
    field.type(row.typed);
    EXPECT_EQ(field.text(), row.kept);
    // insert adds at the caret, so without this the pasted text would land beside the typed one.
    field.type("");
    field.insert(row.typed);
    EXPECT_EQ(field.text(), row.kept) << "pasted";
    // The pasted text is still there, so an equal result also shows that setting replaces the old
    // text.
    field.set_text_quietly(row.typed);
    EXPECT_EQ(field.text(), row.kept) << "set";
  }
}

TEST(InputField, TenThousandCharactersStopAtTheLimit) {
  InputField field;
  field.character_limit = 12;
  const std::string flood(10000, 'W');
  field.insert(flood);
  EXPECT_EQ(field.text(), std::string(12, 'W'));
  field.insert("X");
  EXPECT_EQ(field.text(), std::string(12, 'W')) << "a full field takes nothing more";
  std::string wide;
  for (int i = 0; i < 10000; ++i) wide += "語";
  // type replaces the twelve Ws, so a full field does not block it; twelve characters of three
  // bytes each then give 36 bytes.
  field.type(wide);
  EXPECT_EQ(character_count(field.text()), 12);
  EXPECT_EQ(field.text().size(), 36u);
}

// Editing at the caret, step by step as a player types, with the text and caret after each.
TEST(InputField, EditingAtTheCaretWorksInWholeCharacters) {
  InputField field;
  field.character_limit = 8;
  int changes = 0;
  field.on_value_changed.push_back([&] { ++changes; });
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string text;
    std::string selected;
  };
  // The rows depend on their order, as each starts from the text and caret the one before left.
  // After home and right the caret stands behind the Z, so delete takes the o and shift+right
  // selects the ë. The paste has ten characters and the limit is 8, so the last two are lost. Two
  // steps left from its end, shift+home selects the first six.
  const Step steps[] = {
      {"type", [&] { field.insert("Zoë"); }, "Zoë", ""},
      {"back over ë", [&] { field.erase_backward(); }, "Zo", ""},
      {"type ë again", [&] { field.insert("ë"); }, "Zoë", ""},
      {"home, then right", [&] { field.move_caret_home(false), field.move_caret(1, false); }, "Zoë", ""},
      {"delete the o", [&] { field.erase_forward(); }, "Zë", ""},
      {"shift+right takes ë", [&] { field.move_caret(1, true); }, "Zë", "ë"},
      {"typing replaces it", [&] { field.insert("oey"); }, "Zoey", ""},
      {"select all", [&] { field.select_all(); }, "Zoey", "Zoey"},
      {"paste over all, cut to the limit", [&] { field.insert("日本語です日本語です"); }, "日本語です日本語", ""},
      {"past the end does nothing", [&] { field.erase_forward(); }, "日本語です日本語", ""},
      {"shift+home", [&] { field.move_caret(-2, false), field.move_caret_home(true); }, "日本語です日本語",
       "日本語です日"},
      {"left drops the selection at its start", [&] { field.move_caret(-1, false); }, "日本語です日本語", ""},
      {"at the start, backspace does nothing", [&] { field.erase_backward(); }, "日本語です日本語", ""},
      {"shift+end, backspace", [&] { field.move_caret_end(true), field.erase_backward(); }, "", ""},
  };
  int expected_changes = 0;
  std::string last = field.text();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(field.text(), step.text);
    EXPECT_EQ(field.selected_text(), step.selected);
    EXPECT_LE(field.caret_offset(), field.text().size());
    // The comparison adds 1 when the step changed the text and 0 otherwise, so replacing a
    // selection must count as one change, not as a removal and an insertion.
    expected_changes += field.text() != last;
    last = field.text();
    EXPECT_EQ(changes, expected_changes) << "an event for each change, none for a move";
  }
}

TEST(InputField, TypingAndFinishingFireTheirOwnEvents) {
  InputField field;
  std::vector<std::string> fired;
  // Both handlers read the text as they fire, so the field must hold the new text before it
  // announces the change.
  field.on_value_changed.push_back([&] { fired.push_back("changed " + field.text()); });
  field.on_end_edit.push_back([&] { fired.push_back("ended " + field.text()); });
  field.type("Jo");
  field.end_edit();
  EXPECT_EQ(fired, (std::vector<std::string>{"changed Jo", "ended Jo"}));
}

// A field on a canvas with the pieces that show it.
class PlacedField : public ::testing::Test {
 protected:
  // Builds a field whose four pieces are its own child objects, then records the end of an edit
  // under the field's name. The handler keeps the pointer itself, so the name must outlive the
  // field, as a string literal does.
  InputField& make_field(const char* name, glm::vec2 position) {
    auto& f = engine.create(name, &canvas).add<InputField>();
    f.position = position;
    f.size = {400.0f, 60.0f};
    f.label = engine.create(std::string(name) + "text", &f.object()).add<Text>();
    f.placeholder = engine.create(std::string(name) + "hint", &f.object()).add<Text>();
    f.caret = engine.create(std::string(name) + "caret", &f.object()).add<Image>();
    f.highlight = engine.create(std::string(name) + "highlight", &f.object()).add<Image>();
    f.on_end_edit.push_back([this, name] { ended.push_back(name); });
    return f;
  }

  // Declared before the canvas because members are initialised in order and the canvas is created
  // in this engine.
  Engine engine{SceneList{}};
  SceneObject& canvas = [this]() -> SceneObject& {
    SceneObject& object = engine.create("Canvas");
    object.add<Canvas>();
    return object;
  }();
  CanvasPointers pointers;
  std::vector<std::string> ended;
};

// A press on a field gives it the keys; a press elsewhere, or on the other field, ends its edit.
TEST_F(PlacedField, APressGivesTheFocusAndAPressElsewhereEndsTheEdit) {
  InputField& top = make_field("top", {0.0f, 100.0f});
  InputField& bottom = make_field("bottom", {0.0f, -100.0f});
  const glm::ivec2 screen{1280, 720};
  const auto tap = [&](glm::vec2 at) {
    pointers.down(engine, 1, at, screen);
    pointers.up(engine, 1, at, screen);
  };
  // Presses are in pixels with y upwards: the screen's middle is (640, 360), and the top field's
  // position adds (0, 100) to it. The bottom field is hit at 360 - 100 = 260 in the same way.
  tap({640.0f, 460.0f});
  EXPECT_TRUE(top.focused());
  EXPECT_EQ(focused_input_field(engine), &top);
  tap({640.0f, 260.0f});
  EXPECT_FALSE(top.focused());
  EXPECT_TRUE(bottom.focused());
  tap({100.0f, 700.0f});
  EXPECT_EQ(focused_input_field(engine), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"top", "bottom"}));
  // Nothing has the focus by now, so this press has no edit to end.
  tap({100.0f, 700.0f});
  EXPECT_EQ(ended.size(), 2u) << "an edit ends once";
}

// The label shows the text, the hint shows while it is empty and unfocused, the caret blinks
// while it has the focus (shown at once after an edit) and the highlight marks a selection.
TEST_F(PlacedField, ThePiecesShowTheTextTheHintTheCaretAndTheSelection) {
  InputField& field = make_field("name", {0.0f, 0.0f});
  field.placeholder->text = "Player";
  engine.run_frame();
  EXPECT_TRUE(field.placeholder->live());
  EXPECT_FALSE(field.caret->live());
  field.focus();
  field.insert("Ann");
  engine.run_frame();
  EXPECT_EQ(field.label->text, "Ann");
  EXPECT_FALSE(field.placeholder->live());
  EXPECT_TRUE(field.caret->live());
  EXPECT_FALSE(field.highlight->live());
  std::vector<bool> shown;
  // These ten frames move the samples away from the moments the caret switches. With the frame
  // already run they fall 11, 41, 71 and 101 frames after the edit; at 30 frames to the half
  // second that is on, off, on, off.
  for (int i = 0; i < 10; ++i) engine.run_frame();
  for (int sample = 0; sample < 4; ++sample) {
    shown.push_back(field.caret->live());
    for (int i = 0; i < 30; ++i) engine.run_frame();
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false})) << "half a second on, half off";
  field.select_all();
  engine.run_frame();
  EXPECT_TRUE(field.highlight->live());
  // Both calls are needed for the hint to come back: it stays hidden while the field has the focus
  // or holds text.
  field.blur();
  field.type("");
  engine.run_frame();
  EXPECT_TRUE(field.placeholder->live());
  EXPECT_FALSE(field.caret->live());
  EXPECT_FALSE(field.highlight->live());
}

}  // namespace
}  // namespace wy::test
