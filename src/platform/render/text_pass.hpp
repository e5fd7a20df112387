#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

#include "platform/render/gl.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/veil.hpp"
#include "platform/ui/canvas.hpp"

struct _TTF_Font;

namespace wy {

class Engine;
class Panel;
class Text;

// Draws the live Text labels of every canvas with SDL2_ttf and the DejaVu fonts (from the
// build's WRECKYARD_FONT_DIR, or the environment's; a missing font is a warning in the log and
// its labels are left out). Each label is rendered once into a texture and kept while it shows
// the same text at the same size. A shadowed label casts a drop shadow; an outlined one also
// wears a dark rim baked into its texture (outline_width), so it reads over snow as over asphalt.
class TextPass {
 public:
  TextPass();
  TextPass(const TextPass&) = delete;
  TextPass& operator=(const TextPass&) = delete;
  ~TextPass();

  // The labels of one layer of the canvas (see layer_of), under the veil of the panels above it;
  // returns the draw calls it made.
  int draw(Engine& engine, const glm::ivec2& size, const Panel* layer, const Veil& veil);
  // After the frame's last draw: frees the labels that did not show in it.
  void sweep();
  // Where a label shows on a screen of that size, in pixels from the bottom-left: the box its
  // text fills. Nothing for a hidden or empty label, or one off any live canvas.
  // The rim is drawn around that box, outline_width pixels out.
  std::optional<CanvasBox> screen_box(const Text& text, const glm::ivec2& size);
  // How wide the dark rim of a label is on a screen of that size, in pixels (0 for a label
  // drawn without a shadow or an outline).
  static int outline_width(const Text& text, const glm::ivec2& size);
  // Puts the focused input field's caret and selection highlight on its label's glyphs, as the
  // label is drawn on a screen of that size.
  void place_input_field_marks(Engine& engine, const glm::ivec2& size);

 private:
  struct Label {
    GLuint texture = 0;
    glm::vec2 size{0.0f};   // pixels, the rim included
    glm::vec2 inset{0.0f};  // of the ink's box inside the rim's
    bool used = false;
  };

  // The font at that size, its glyphs drawn as a rim outline pixels wide when outline > 0.
  _TTF_Font* font(int pixels, bool bold, int outline);
  // The width of text in the label's font on that canvas, in reference pixels.
  float width(const Text& label, const CanvasFrame& frame, const std::string& text);
  Label* label(const std::string& text, int pixels, bool bold, int outline);

  ShaderProgram program_;
  GLuint quad_array_ = 0;
  GLuint quad_buffer_ = 0;
  std::map<std::tuple<int, bool, int>, _TTF_Font*> fonts_;
  bool font_missing_[2] = {false, false};  // regular, bold
  std::map<std::string, Label> labels_;
};

}  // namespace wy
