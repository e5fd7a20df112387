#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas.hpp"

namespace wy {

class Engine;
class Image;
class Text;

// A one-line text field: what the player typed, at most character_limit characters (0: no
// limit; counted in UTF-8 characters, never cutting one in half), and the events a scene binds
// to, fired as typing and finishing the edit fire them. Only valid UTF-8 without control
// characters gets in (nor the invisible marks that reorder text), whether typed, pasted or set,
// so its text is always safe to show and to store.
//
// A pressed field takes the keyboard's focus: a caret (a byte offset between whole characters)
// and a selection from an anchor to the caret, edited as a keyboard does. Every frame it shows
// itself through the scene's pieces: the label with the text, the hint while it is empty and
// unfocused, the caret blinking while it has the focus and the selection's highlight. The
// renderer places the caret and the highlight on the label's glyphs (they need the font).
class InputField : public Component {
 public:
  int character_limit = 0;
  std::vector<std::function<void()>> on_value_changed;
  std::vector<std::function<void()>> on_end_edit;

  // Where it takes presses on its canvas, like a button (reference pixels).
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{0.0f};

  Ref<Text> label;
  Ref<Text> placeholder;
  Ref<Image> caret;
  Ref<Image> highlight;

  static constexpr double kBlinkSeconds = 0.5;  // the caret's on and off

  const std::string& text() const { return text_; }
  // Replaces the text as typing would (cleaned, cut to the limit), then fires on_value_changed.
  void type(std::string_view text);
  // The player is done editing: fires on_end_edit.
  void end_edit();
  // Sets the text the field starts with, firing nothing.
  void set_text_quietly(std::string_view text);

  bool focused() const { return focused_; }
  // Takes the keyboard's focus from any other field, the caret at the end.
  void focus();
  // Gives the focus up and, when it had it, ends the edit.
  void blur();

  // Editing at the caret, as keys do; each fires on_value_changed when the text changed.
  // What is typed replaces the selection; what would pass the limit is left out.
  void insert(std::string_view typed);
  void erase_backward();  // the selection, or the character before the caret
  void erase_forward();   // the selection, or the character after it
  // The caret steps by characters; extend keeps the anchor, so the selection grows.
  void move_caret(int characters, bool extend);
  void move_caret_home(bool extend);
  void move_caret_end(bool extend);
  void select_all();

  std::size_t caret_offset() const { return caret_; }
  // The selection as byte offsets [first, last); empty when first == last.
  std::size_t selection_first() const { return std::min(anchor_, caret_); }
  std::size_t selection_last() const { return std::max(anchor_, caret_); }
  std::string selected_text() const { return text_.substr(selection_first(), selection_last() - selection_first()); }

  void update() override;
  void deactivated() override { focused_ = false; }

 private:
  void replace_selection(std::string_view with);
  void changed();

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  bool focused_ = false;
  double blink_from_ = 0.0;  // the caret shows at once after an edit
  bool restart_blink_ = false;
};

// The characters of text that a field lets in: whole valid UTF-8 characters that are not
// control characters or the invisible marks that reorder text, at most limit (0: any number).
std::string typable_text(std::string_view text, int limit = 0);

// The number of UTF-8 characters in valid text.
int character_count(std::string_view text);

// A placed field's box on a canvas laid out as frame.
CanvasBox canvas_box(const InputField& field, const CanvasFrame& frame);

// The field that has the keyboard's focus, if any.
InputField* focused_input_field(const Engine& engine);

}  // namespace wy
