/*
 * Draws the canvas's text by rasterising each label with SDL_ttf into a texture and stretching a
 * unit quad over its place on the screen. Textures are cached by pixel size, weight, rim width and
 * text, and fonts by the first three. Each draw call handles one layer and marks the labels it
 * shows; sweep then frees the unmarked ones and clears the marks, so it belongs after the frame's
 * last layer. Measuring goes through the same fonts and size rounding as drawing, which keeps
 * boxes, carets and highlights in step with the glyphs.
 */
#include "platform/render/text_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

// The build's font folder, or the one WRECKYARD_FONT_DIR names in the environment.
std::string font_folder() {
  // A variable that is set but empty counts as unset.
  const char* folder = std::getenv("WRECKYARD_FONT_DIR");
  return folder != nullptr && *folder != '\0' ? folder : WRECKYARD_FONT_DIR;
}

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr float kShadowOffset = 2.0f;  // reference pixels, down and right
constexpr float kShadowAlpha = 0.65f;
// A shadowed, outlined label also wears a dark rim this share of its size wide, so light ink
// reads over snow and sky as well as over asphalt.
constexpr float kOutlineShare = 1.0f / 12.0f;
constexpr glm::vec3 kOutlineInk{0.05f, 0.05f, 0.1f};

// Turns the label's size from reference pixels into screen pixels: size 30 at scale 1.5 opens a
// 45-pixel font. The floor of 1 keeps a tiny scale from asking for a font of size 0.
int font_pixels(const Text& text, const CanvasFrame& frame) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(text.font_size) * frame.scale)));
}

// Zero means no rim, and a label needs both flags to get one. A 48-pixel font gets a rim of 4; a
// 5-pixel one would round to 0 and is raised to 1.
int outline_pixels(const Text& text, int pixels) {
  return text.shadow && text.outline
             ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * kOutlineShare)))
             : 0;
}

// The bottom-left corner, in screen pixels, of a label of that many pixels.
glm::vec2 text_corner(const Text& text, const CanvasFrame& frame, const glm::vec2& pixels) {
  // The anchor and position are in reference units and need the scale, while the label's extent is
  // already in screen pixels. A pivot of 0.5 moves a label 200 pixels wide 100 to the left.
  return frame.at(text.anchor) * frame.scale + text.position * frame.scale - text.pivot * pixels;
}

// The canvas of a live label with something to show.
const Canvas* shown_on(const Text& text) {
  if (text.text.empty() || !text.live()) return nullptr;
  const Canvas* canvas = text.object().get_in_parents<Canvas>();
  return canvas != nullptr && canvas->live() ? canvas : nullptr;
}

// A label's pixels for its texture: white ink with its cover in alpha. With a rim, the rim's
// cover joins the alpha and red keeps the ink's share of it, so the shader can tell them apart;
// inset is where the ink's box lies inside the rim's, in pixels from the top-left.
struct LabelPixels {
  // Whoever receives the struct frees the surface; it is null when the text could not be
  // rasterised.
  SDL_Surface* surface = nullptr;
  glm::ivec2 inset{0};
};

// Returns a new surface the caller must free, or null if either step fails. The conversion fixes
// the layout at four bytes a pixel, red first and alpha last on a little-endian machine, which is
// what the GL_RGBA upload and the blending in label_pixels expect.
SDL_Surface* white_glyphs(TTF_Font* font, const std::string& text) {
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (glyphs == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(glyphs);
  return rgba;
}

// Merges ink and rim into the rim's surface, the larger of the two, and frees the ink's. Where the
// ink's alpha is 51 and the rim's 255, the ink covers 0.2 and the rim fills the other 0.8: alpha
// becomes 255 and red 51, the ink's fifth of the whole.
LabelPixels label_pixels(TTF_Font* ink_font, TTF_Font* rim_font, const std::string& text) {
  SDL_Surface* ink = white_glyphs(ink_font, text);
  SDL_Surface* rim = ink != nullptr && rim_font != nullptr ? white_glyphs(rim_font, text) : nullptr;
  if (rim == nullptr) return {ink};  // without its rim the ink still reads over most of the city
  // The rim's glyphs stand out as far on every side.
  const glm::ivec2 inset{(rim->w - ink->w) / 2, (rim->h - ink->h) / 2};
  const auto* from = static_cast<const std::uint8_t*>(ink->pixels);
  for (int y = 0; y < rim->h; ++y)
    for (int x = 0; x < rim->w; ++x) {
      std::uint8_t* px = static_cast<std::uint8_t*>(rim->pixels) + y * rim->pitch + x * 4;
      const int ix = x - inset.x, iy = y - inset.y;
      // The rim's margin has no ink pixel beneath it; without this test the read below would run
      // outside the ink's surface.
      const bool inside = ix >= 0 && iy >= 0 && ix < ink->w && iy < ink->h;
      const float ink_cover = inside ? static_cast<float>(from[iy * ink->pitch + ix * 4 + 3]) / 255.0f : 0.0f;
      const float cover = ink_cover + static_cast<float>(px[3]) / 255.0f * (1.0f - ink_cover);  // ink over rim
      // A pixel that neither ink nor rim covers would divide by zero, so it takes full red
      // instead.
      px[0] = static_cast<std::uint8_t>(std::lround(cover > 0.0f ? 255.0f * ink_cover / cover : 255.0f));
      px[3] = static_cast<std::uint8_t>(std::lround(255.0f * cover));
    }
  SDL_FreeSurface(ink);
  return {rim, inset};
}

// u_rect holds the quad's bottom-left corner and its size in screen pixels, which are mapped to
// clip space: 0 becomes -1 and the full screen size becomes 1. The v coordinate is flipped because
// a surface's first row is its top one, while y here grows upward.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
uniform vec4 u_rect;
uniform vec2 u_screen;
out vec2 v_uv;
void main() {
  vec2 pixel = u_rect.xy + a_corner * u_rect.zw;
  v_uv = vec2(a_corner.x, 1.0 - a_corner.y);
  gl_Position = vec4(pixel / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A label without a rim is white all over, so its red of 1 makes mix return u_colour alone and one
// program serves both kinds.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_glyphs;
uniform vec4 u_colour;
uniform vec3 u_outline;
out vec4 o_colour;
// Alpha is the glyphs' cover with their rim; red is the share of it that is ink, not rim.
void main() {
  vec4 glyphs = texture(u_glyphs, v_uv);
  o_colour = vec4(mix(u_outline, u_colour.rgb, glyphs.r), u_colour.w * glyphs.a);
}
)";

}  // namespace

TextPass::TextPass() : program_(kVertex, kFragment) {
  // Comes before any buffer or vertex array exists, so a throw here leaves just program_, which
  // its own destructor releases.
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  // Two triangles that cover the unit square; the vertex shader scales them to each label's
  // rectangle.
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  gl::GenVertexArrays(1, &quad_array_);
  gl::BindVertexArray(quad_array_);
  gl::GenBuffers(1, &quad_buffer_);
  gl::BindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl::BindVertexArray(0);
}

TextPass::~TextPass() {
  // Deleting textures needs the GL context, so the pass has to be destroyed while that is still
  // current.
  for (auto& [key, l] : labels_) gl::DeleteTextures(1, &l.texture);
  // Fonts must be closed before TTF_Quit shuts the library down. Entries whose file did not open
  // are null and are skipped.
  for (auto& [key, f] : fonts_)
    if (f != nullptr) TTF_CloseFont(f);
  gl::DeleteBuffers(1, &quad_buffer_);
  gl::DeleteVertexArrays(1, &quad_array_);
  TTF_Quit();
}

// Returns a font that stays owned by fonts_, or null. A failed open leaves its null entry in the
// map and flags the whole weight, so later sizes of that weight return null without touching the
// disk; sizes opened earlier go on working.
TTF_Font* TextPass::font(int pixels, bool bold, int outline) {
  auto [it, made] = fonts_.try_emplace({pixels, bold, outline}, nullptr);
  if (made && !font_missing_[bold ? 1 : 0]) {
    const std::string path = font_folder() + "/" + (bold ? kBold : kRegular);
    it->second = TTF_OpenFont(path.c_str(), pixels);
    // A font of its own per rim width: changing a font's outline drops its glyph cache.
    if (it->second != nullptr && outline > 0) TTF_SetFontOutline(it->second, outline);
    if (it->second == nullptr) {
      // Told once per font, not once per size; the labels in it are left out.
      font_missing_[bold ? 1 : 0] = true;
      Engine::current().log().warn("cannot open the font " + path + " (" + TTF_GetError() + "); its text is not drawn");
    }
  }
  return it->second;
}

// Finds or makes the texture for a text and marks it as used this frame. Colour is not part of the
// key, because the shader applies it, so a label that fades keeps its texture. The result points
// into labels_ and must not be kept past sweep. On failure it is null and nothing is cached.
TextPass::Label* TextPass::label(const std::string& text, int pixels, bool bold, int outline) {
  // Bold "Go" at 45 pixels with a rim of 4 gets the key "45b4:Go". The text comes last, so digits
  // or colons in it cannot be mistaken for the other parts.
  const std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(outline) + ":" + text;
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.used = true;
    return &it->second;
  }
  TTF_Font* f = font(pixels, bold, 0);
  if (f == nullptr) return nullptr;
  // If the rim's font cannot be had, the null makes label_pixels fall back to the ink alone.
  const LabelPixels drawn = label_pixels(f, outline > 0 ? font(pixels, bold, outline) : nullptr, text);
  SDL_Surface* rgba = drawn.surface;
  if (rgba == nullptr) return nullptr;

  Label made;
  made.size = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
  made.inset = glm::vec2(drawn.inset);
  made.used = true;
  gl::GenTextures(1, &made.texture);
  gl::BindTexture(GL_TEXTURE_2D, made.texture);
  // Unpack alignment is context-wide state that other uploads may have changed, so it is set again
  // here.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows of an ABGR8888 surface are whole words, so its pitch is width × 4.
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // GL's default minifying filter reads mipmaps; with just level 0 uploaded, the texture would be
  // incomplete without this.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &labels_.emplace(key, made).first->second;
}

// Draws one layer's labels in the order of engine.objects(), later ones over earlier ones, and
// returns the draw calls made: two for a shadowed label, one for a plain one. Blending is switched
// on here and off again at the end.
int TextPass::draw(Engine& engine, const glm::ivec2& size, const Panel* layer, const Veil& veil) {
  int draw_calls = 0;
  program_.use();
  gl::Uniform2f(program_.uniform("u_screen"), static_cast<float>(size.x), static_cast<float>(size.y));
  gl::Uniform1i(program_.uniform("u_glyphs"), 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(quad_array_);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GLint rect = program_.uniform("u_rect");
  const GLint colour = program_.uniform("u_colour");
  const GLint rim = program_.uniform("u_outline");

  for (const auto& object : engine.objects()) {
    const Text* text = object->get<Text>();
    const Canvas* canvas = text != nullptr ? shown_on(*text) : nullptr;
    // A label of another layer is passed over without its mark; the draw call for its own layer
    // has to set it before sweep runs.
    if (canvas == nullptr || layer_of(*object) != layer) continue;
    const CanvasFrame frame = canvas_frame(*canvas, size);
    const float scale = frame.scale;
    const int pixels = font_pixels(*text, frame);
    const Label* l = label(text->text, pixels, text->bold, outline_pixels(*text, pixels));
    if (l == nullptr) continue;
    // The ink sits where the label's box says, its rim around it; y counts up from the bottom.
    const glm::vec2 ink_size = l->size - 2.0f * l->inset;
    // A 108 by 56 texture with an inset of 4 holds ink of 100 by 48. The pivot works on the ink
    // alone, and taking off the inset starts the quad 4 pixels further left and down, so a rim
    // does not shift the text.
    const glm::vec2 at = text_corner(*text, frame, ink_size) - l->inset;
    gl::BindTexture(GL_TEXTURE_2D, l->texture);
    if (text->shadow) {
      // Whole pixels keep the shadow's glyphs as sharp as the label's: scale 1.25 gives 2.5,
      // rounded to 3, and a very small scale still gives 1.
      const float offset = std::max(1.0f, std::round(kShadowOffset * scale));
      gl::Uniform4f(rect, at.x + offset, at.y - offset, l->size.x, l->size.y);
      // Ink and rim get the same colour, so the shadow is one flat silhouette, rim included. Its
      // alpha follows the label's: at half alpha the shadow has 0.325 before the veil.
      const glm::vec4 shade = veil.apply({kOutlineInk, kShadowAlpha * text->colour.w});
      gl::Uniform4f(colour, shade.x, shade.y, shade.z, shade.w);
      gl::Uniform3f(rim, shade.x, shade.y, shade.z);
      gl::DrawArrays(GL_TRIANGLES, 0, 6);
      ++draw_calls;
    }
    gl::Uniform4f(rect, at.x, at.y, l->size.x, l->size.y);
    const glm::vec4 ink = veil.apply(text->colour);
    // Just the colour of this result is used; the shader takes alpha from u_colour for both, so
    // rim and ink fade together.
    const glm::vec4 rim_ink = veil.apply({kOutlineInk, 1.0f});
    gl::Uniform4f(colour, ink.x, ink.y, ink.z, ink.w);
    gl::Uniform3f(rim, rim_ink.x, rim_ink.y, rim_ink.z);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
    ++draw_calls;
  }
  gl::Disable(GL_BLEND);
  return draw_calls;
}

// Measures without making a texture or marking a label. The box covers the ink and leaves the rim
// out; there is none for an empty or hidden label, or when the font is missing or measuring fails.
std::optional<CanvasBox> TextPass::screen_box(const Text& text, const glm::ivec2& size) {
  const Canvas* canvas = shown_on(text);
  if (canvas == nullptr) return std::nullopt;
  const CanvasFrame frame = canvas_frame(*canvas, size);
  TTF_Font* f = font(font_pixels(text, frame), text.bold, 0);
  int w = 0, h = 0;
  if (f == nullptr || TTF_SizeUTF8(f, text.text.c_str(), &w, &h) != 0) return std::nullopt;
  const glm::vec2 pixels(static_cast<float>(w), static_cast<float>(h));
  const glm::vec2 corner = text_corner(text, frame, pixels);
  return CanvasBox{corner, corner + pixels};
}

// The rim's width in screen pixels, for adding to a box from screen_box. Unlike that method, it
// does not ask whether the label is live or has text.
int TextPass::outline_width(const Text& text, const glm::ivec2& size) {
  const Canvas* canvas = text.object().get_in_parents<Canvas>();
  if (canvas == nullptr) return 0;
  return outline_pixels(text, font_pixels(text, canvas_frame(*canvas, size)));
}

// Measures any string in the label's font and returns reference units: 90 screen pixels at scale
// 1.5 come back as 60. Empty text and failures give 0.
float TextPass::width(const Text& label, const CanvasFrame& frame, const std::string& text) {
  TTF_Font* f = font(font_pixels(label, frame), label.bold, 0);
  int w = 0, h = 0;
  if (text.empty() || f == nullptr || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w) / frame.scale;
}

// Moves the focused field's caret and highlight to fit its text, working in the label's own
// reference units. The marks are images, so this has to run before the frame's images are drawn
// for them to match the text.
void TextPass::place_input_field_marks(Engine& engine, const glm::ivec2& size) {
  InputField* field = focused_input_field(engine);
  if (field == nullptr || !field->label) return;
  const Text& label = *field->label;
  const Canvas* canvas = label.object().get_in_parents<Canvas>();
  if (canvas == nullptr) return;
  const CanvasFrame frame = canvas_frame(*canvas, size);
  const std::string& text = field->text();
  // The text's left edge: a label at x 10 with pivot 0.5 and a text 60 wide starts at -20.
  const float left = label.position.x - label.pivot.x * width(label, frame, text);
  // Offsets count bytes and should fall between whole UTF-8 characters. Measuring the prefix in
  // one go takes in the spacing between its glyphs, and offset 0 gives the left edge itself.
  const auto at = [&](std::size_t offset) { return left + width(label, frame, text.substr(0, offset)); };
  for (Image* mark : {field->caret.get(), field->highlight.get()}) {
    if (mark == nullptr) continue;
    mark->anchor = label.anchor;
    // Finds the line's middle from the font size, not the measured height, so the marks stay put
    // as the text changes. With size 30, a pivot of 0 lifts them by 15 and a pivot of 1 lowers
    // them by 15.
    mark->position.y = label.position.y + (0.5f - label.pivot.y) * static_cast<float>(label.font_size);
  }
  if (field->caret) field->caret->position.x = at(field->caret_offset());
  if (field->highlight) {
    const float first = at(field->selection_first());
    // With the pivot on the left edge, x is where the selection starts and the width runs right
    // from there: from -20 to 10 gives a width of 30.
    field->highlight->pivot = {0.0f, 0.5f};
    field->highlight->position.x = first;
    field->highlight->size.x = at(field->selection_last()) - first;
  }
}

// Run once a frame, after every layer is drawn. Between two layers it would free the textures that
// the later one still shows, and they would have to be rasterised again.
void TextPass::sweep() {
  // A label that did not show this frame (the clock's last second) is freed.
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (!it->second.used) {
      // The texture goes first, while the entry still holds its name; erase then returns the next
      // entry, so the loop does not advance by itself.
      gl::DeleteTextures(1, &it->second.texture);
      it = labels_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace wy
