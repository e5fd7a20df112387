/*
 * Edits one line of UTF-8 text through a caret and an anchor, both byte offsets that stay on
 * character boundaries. Incoming text passes through typable_text, which lets the stepping and
 * counting helpers assume valid text. Edits go through replace_selection, which joins the two
 * offsets again, and then changed, which fires the handlers. The editing calls leave the scene's
 * pieces alone; update copies the state to the label, hint, caret and highlight.
 */
#include "platform/ui/input_field.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/utf8.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

// Control characters break a label's line or a terminal; the bidirectional embeddings,
// overrides and isolates (and the byte-order mark) reorder or hide what follows them.
bool typable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  if (c == 0x2028 || c == 0x2029 || c == 0xFEFF) return false;
  if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return false;
  return true;
}

// Where the character before (or after) the one at offset starts, in valid text.
std::size_t previous_character(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte: from the end of a three-byte
  // character it moves three bytes.
  --at;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

std::size_t next_character(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  const std::size_t length = utf8_sequence_at(text, at);
  // Moves at least one byte even where no valid sequence is found, so a caller always advances.
  return at + std::max<std::size_t>(length, 1);
}

void fire(const std::vector<std::function<void()>>& handlers) {
  for (const auto& handler : handlers) handler();
}

}  // namespace

std::string typable_text(std::string_view text, int limit) {
  std::string kept;
  int count = 0;
  for (std::size_t at = 0; at < text.size() && (limit <= 0 || count < limit);) {
    const std::size_t length = utf8_sequence_at(text, at);
    if (length == 0) {
      // Skips a single byte, so a valid character right after a broken one is still found.
      ++at;
      continue;
    }
    if (typable(utf8_code_point(text, at, length))) {
      kept.append(text, at, length);
      // Dropped characters do not count towards the limit.
      ++count;
    }
    at += length;
  }
  return kept;
}

int character_count(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

CanvasBox canvas_box(const InputField& field, const CanvasFrame& frame) {
  return frame.place(field.anchor, field.position, field.pivot, field.size);
}

InputField* focused_input_field(const Engine& engine) {
  for (const auto& object : engine.objects())
    if (InputField* field = object->get<InputField>(); field != nullptr && field->focused() && !object->destroyed())
      return field;
  return nullptr;
}

void InputField::set_text_quietly(std::string_view text) {
  text_ = typable_text(text, character_limit);
  // The old offsets could lie past the end of the new text, so both move to its end.
  caret_ = anchor_ = text_.size();
}

void InputField::type(std::string_view text) {
  set_text_quietly(text);
  changed();
}

void InputField::end_edit() { fire(on_end_edit); }

void InputField::focus() {
  if (focused_) return;
  // Runs before focused_ is set, so the search cannot return this field, and the other field's
  // end-edit handlers finish first.
  if (InputField* other = focused_input_field(engine()); other != nullptr) other->blur();
  focused_ = true;
  caret_ = anchor_ = text_.size();
  blink_from_ = engine().time().time;
}

void InputField::blur() {
  if (!focused_) return;
  // Cleared before end_edit, so a handler that calls blur again returns at once instead of firing
  // the event twice.
  focused_ = false;
  anchor_ = caret_;
  end_edit();
}

void InputField::replace_selection(std::string_view with) {
  const std::size_t first = selection_first();
  text_.replace(first, selection_last() - first, with);
  caret_ = anchor_ = first + with.size();
}

void InputField::changed() {
  restart_blink_ = true;
  fire(on_value_changed);
}

void InputField::insert(std::string_view typed) {
  // The selection is about to be replaced, so it does not use up room: with a limit of 10, 8
  // characters and 3 of them selected, 5 are kept and 5 may come in.
  const int kept = character_count(text_) - character_count(selected_text());
  const int room = character_limit > 0 ? character_limit - kept : 0;
  // Must return here, because typable_text reads a limit of 0 as no limit.
  if (character_limit > 0 && room <= 0) return;
  const std::string clean = typable_text(typed, character_limit > 0 ? room : 0);
  // With a selection, input that is cleaned away entirely still deletes what was selected.
  if (clean.empty() && selection_first() == selection_last()) return;
  replace_selection(clean);
  changed();
}

void InputField::erase_backward() {
  // Without a selection, the character before the caret is selected and then removed like any
  // other. At the start of the text the selection stays empty and nothing fires.
  if (selection_first() == selection_last()) anchor_ = previous_character(text_, caret_);
  if (selection_first() == selection_last()) return;
  replace_selection({});
  changed();
}

void InputField::erase_forward() {
  if (selection_first() == selection_last()) anchor_ = next_character(text_, caret_);
  if (selection_first() == selection_last()) return;
  replace_selection({});
  changed();
}

void InputField::move_caret(int characters, bool extend) {
  restart_blink_ = true;
  const bool had_selection = selection_first() != selection_last();
  if (!extend && had_selection) {
    // An arrow without shift drops the selection at its own end.
    caret_ = anchor_ = characters < 0 ? selection_first() : selection_last();
    return;
  }
  // Steps past either end stay there, since both helpers stop at the text's bounds.
  for (; characters < 0; ++characters) caret_ = previous_character(text_, caret_);
  for (; characters > 0; --characters) caret_ = next_character(text_, caret_);
  if (!extend) anchor_ = caret_;
}

void InputField::move_caret_home(bool extend) {
  restart_blink_ = true;
  caret_ = 0;
  if (!extend) anchor_ = caret_;
}

void InputField::move_caret_end(bool extend) {
  restart_blink_ = true;
  caret_ = text_.size();
  if (!extend) anchor_ = caret_;
}

void InputField::select_all() {
  anchor_ = 0;
  caret_ = text_.size();
}

void InputField::update() {
  if (label) label->text = text_;
  if (placeholder) placeholder->set_enabled(text_.empty() && !focused_);
  // Edits and caret moves just raise the flag; the blink restarts here, before the caret's phase
  // is worked out, so it shows at once.
  if (restart_blink_) blink_from_ = engine().time().time;
  restart_blink_ = false;
  if (caret) {
    const double since = engine().time().time - blink_from_;
    // The cycle lasts 1 second, with the caret on for its first half: 1.2 seconds gives 0.2 and
    // shows it, 0.7 hides it.
    caret->set_enabled(focused_ && std::fmod(since, 2.0 * kBlinkSeconds) < kBlinkSeconds);
  }
  if (highlight) highlight->set_enabled(focused_ && selection_first() != selection_last());
}

}  // namespace wy
