/*
 * Draws UI boxes one by one with a single shader: each is a rectangle with optional rounded
 * corners, a colour and a texture. draw() walks the engine's objects, skips what does not belong
 * to the asked layer and side of the buttons, turns canvas units into pixels and hands each box to
 * draw_box(). begin() sets the GL state at the first box found and end() switches blending off
 * again, so a layer with no pictures touches no GL state.
 */
#include "platform/render/image_pass.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/sprite.hpp"

namespace wy {
namespace {

// The six corners come from gl_VertexID, so no vertex buffer is read. Turning is done in pixels,
// before the division by u_screen, so a box keeps its shape on a screen that is not square. Then
// pixels map to clip space: x = 200 on a screen 800 wide gives 200 / 800 * 2 - 1 = -0.5. v is
// flipped because the first row of a texture's data sits at v = 0, and this puts it at the top.
constexpr const char* kVertex = R"(#version 300 es
uniform vec4 u_rect;  // min and size, pixels
uniform vec3 u_turn;  // pivot, pixels, and angle, radians
uniform vec2 u_screen;
out vec2 v_local;
out vec2 v_uv;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
  vec2 corner = kCorners[gl_VertexID];
  v_local = corner * u_rect.zw;
  v_uv = vec2(corner.x, 1.0 - corner.y);
  vec2 p = u_rect.xy + v_local - u_turn.xy;
  float c = cos(u_turn.z), s = sin(u_turn.z);
  vec2 pixel = u_turn.xy + vec2(c * p.x - s * p.y, s * p.x + c * p.y);
  gl_Position = vec4(pixel / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A rounded box's coverage from its edge distance, times the sprite.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in highp vec2 v_local;
in vec2 v_uv;
uniform highp vec4 u_rect;
uniform float u_radius;
uniform vec4 u_colour;
uniform sampler2D u_sprite;
out vec4 o_colour;
void main() {
  vec2 half_size = u_rect.zw * 0.5;
  vec2 q = abs(v_local - half_size) - half_size + u_radius;
  float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
  vec4 texel = texture(u_sprite, v_uv);
  float cover = u_radius > 0.0 ? clamp(0.5 - outside, 0.0, 1.0) : 1.0;
  o_colour = vec4(u_colour.rgb * texel.rgb, u_colour.a * texel.a * cover);
}
)";

const Canvas* live_canvas_of(const Component& part) {
  const Canvas* canvas = part.object().get_in_parents<Canvas>();
  return canvas != nullptr && canvas->live() ? canvas : nullptr;
}

// Degrees counter-clockwise: an image on screen pixels turns with its object about z.
float screen_angle(const Image& image) {
  // The other case reads the angle from where the object's rotation takes the x axis: (0, 1, 0)
  // gives atan2(1, 0), which is 90 degrees.
  if (!image.on_screen_pixels) return image.rotation;
  const glm::vec3 x_axis = image.object().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(x_axis.y, x_axis.x));
}

}  // namespace

ImagePass::ImagePass() : program_(kVertex, kFragment) {
  gl::GenVertexArrays(1, &vertex_array_);
  // White texels multiply to no change, so plain boxes go through the same shader as sprites.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl::GenTextures(1, &white_);
  gl::BindTexture(GL_TEXTURE_2D, white_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ImagePass::~ImagePass() {
  for (auto& [id, t] : textures_) gl::DeleteTextures(1, &t);
  gl::DeleteTextures(1, &white_);
  gl::DeleteVertexArrays(1, &vertex_array_);
}

GLuint ImagePass::texture(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite) return white_;
  // Keyed by id alone, so a sprite whose pixels change under the same id keeps its first upload.
  auto [it, made] = textures_.try_emplace(sprite->id, 0);
  if (made) {
    gl::GenTextures(1, &it->second);
    gl::BindTexture(GL_TEXTURE_2D, it->second);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite->size, sprite->size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   sprite->rgba.data());
    // The default minifying filter wants mipmaps, and none are uploaded; without this a sprite
    // larger than one pixel would sample as black.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return it->second;
}

void ImagePass::begin(const glm::ivec2& size) {
  program_.use();
  gl::Uniform2f(program_.uniform("u_screen"), static_cast<float>(size.x), static_cast<float>(size.y));
  gl::Uniform1i(program_.uniform("u_sprite"), 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(vertex_array_);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ImagePass::end() { gl::Disable(GL_BLEND); }

void ImagePass::draw_box(const glm::vec2& min, const glm::vec2& extent, const glm::vec2& pivot, float angle,
                         float radius, const glm::vec4& colour, GLuint texture) {
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::Uniform4f(program_.uniform("u_rect"), min.x, min.y, extent.x, extent.y);
  gl::Uniform3f(program_.uniform("u_turn"), pivot.x, pivot.y, angle);
  // More than half the shorter side would leave no straight box to round: 30 on a box of 100 by 20
  // becomes 10.
  gl::Uniform1f(program_.uniform("u_radius"), std::min(radius, 0.5f * std::min(extent.x, extent.y)));
  gl::Uniform4f(program_.uniform("u_colour"), colour.x, colour.y, colour.z, colour.w);
  gl::DrawArrays(GL_TRIANGLES, 0, 6);
}

int ImagePass::draw(Engine& engine, const glm::ivec2& size, const Panel* layer, const Veil& veil, Pictures pictures) {
  int draw_calls = 0;
  for (const auto& object : engine.objects()) {
    const Button* button = object->get<Button>();
    const bool on_button = button != nullptr && button->placed();
    const Image* image = object->get<Image>();
    // A bar on a placed button's object is never drawn.
    const Bar* bar = on_button ? nullptr : object->get<Bar>();
    if (on_button != (pictures == Pictures::OnButtons)) continue;
    if ((image == nullptr || !image->live()) && (bar == nullptr || !bar->live())) continue;
    if (layer_of(*object) != layer) continue;
    const Canvas* canvas = live_canvas_of(image != nullptr ? static_cast<const Component&>(*image) : *bar);
    if (canvas == nullptr) continue;
    // Past this point the image or the bar is live, so draw_calls leaves zero and begin() runs
    // once.
    if (draw_calls == 0) begin(size);
    const CanvasFrame frame = canvas_frame(*canvas, size);
    const float scale = frame.scale;
    if (bar != nullptr && bar->live()) {
      const CanvasBox box = canvas_box(*bar, frame);
      const glm::vec2 min = box.min * scale, extent = (box.max - box.min) * scale;
      const float radius = extent.y * 0.5f;
      draw_box(min, extent, min, 0.0f, radius, veil.apply(bar->back), white_);
      const float filled = std::clamp(bar->fill, 0.0f, 1.0f) * extent.x;
      // draw_box() caps the radius again for a short filling: 6 pixels of a bar 20 high get a
      // radius of 3, not 10.
      if (filled > 0.0f) draw_box(min, {filled, extent.y}, min, 0.0f, radius, veil.apply(bar->colour), white_);
      draw_calls += filled > 0.0f ? 2 : 1;
    }
    if (image != nullptr && image->live()) {
      const CanvasBox box = canvas_box(*image, frame);
      const glm::vec2 min = box.min * scale, extent = (box.max - box.min) * scale;
      // The pivot is a share of the box, (0.5, 0.5) being its middle.
      draw_box(min, extent, min + image->pivot * extent, glm::radians(screen_angle(*image)),
               image->corner_radius * scale, veil.apply(image->colour), texture(image->sprite));
      ++draw_calls;
    }
  }
  if (draw_calls > 0) end();
  return draw_calls;
}

}  // namespace wy
