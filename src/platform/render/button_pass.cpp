#include "platform/render/button_pass.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"

namespace wy {
namespace {

// Two triangles of a quad from the vertex number alone, so no vertex buffer is needed.
constexpr const char* kVertex = R"(#version 300 es
uniform vec4 u_rect;  // min and size, pixels, with a pixel to spare for the soft edge
uniform vec2 u_screen;
out vec2 v_pixel;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
  v_pixel = u_rect.xy + kCorners[gl_VertexID] * u_rect.zw;
  gl_Position = vec4(v_pixel / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The distance to a rounded box's edge gives its coverage, so corners need no multisampling.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_pixel;
uniform vec4 u_box;  // centre and half size, pixels
uniform float u_radius;
uniform vec4 u_bottom;
uniform vec4 u_top;
out vec4 o_colour;
void main() {
  vec2 q = abs(v_pixel - u_box.xy) - u_box.zw + u_radius;
  float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
  float height = clamp((v_pixel.y - u_box.y) / (2.0 * u_box.w) + 0.5, 0.0, 1.0);
  vec4 colour = mix(u_bottom, u_top, height);
  o_colour = vec4(colour.rgb, colour.a * clamp(0.5 - outside, 0.0, 1.0));
}
)";

constexpr float kRim = 3.0f;          // reference pixels of dark rim around the face
constexpr float kLip = 6.0f;          // how far the rim shows below the face
constexpr float kCornerShare = 0.3f;  // corner radius against the button's height
constexpr glm::vec4 kRimColour{0.10f, 0.09f, 0.14f, 1.0f};
constexpr float kTopLight = 0.18f;      // the face's top is this much closer to white
constexpr float kPressedShade = 0.82f;  // a pressed face's colour against its own

glm::vec4 lighter(const glm::vec4& c, float amount) { return {glm::vec3(c) + (1.0f - glm::vec3(c)) * amount, c.w}; }
glm::vec4 shaded(const glm::vec4& c, float amount) { return {glm::vec3(c) * amount, c.w}; }

}  // namespace

ButtonPass::ButtonPass() : program_(kVertex, kFragment) { gl::GenVertexArrays(1, &vertex_array_); }

ButtonPass::~ButtonPass() { gl::DeleteVertexArrays(1, &vertex_array_); }

void ButtonPass::draw_box(const glm::vec2& min, const glm::vec2& max, float radius, const glm::vec4& bottom,
                          const glm::vec4& top) {
  const glm::vec2 centre = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  gl::Uniform4f(program_.uniform("u_rect"), min.x - 1.0f, min.y - 1.0f, max.x - min.x + 2.0f, max.y - min.y + 2.0f);
  gl::Uniform4f(program_.uniform("u_box"), centre.x, centre.y, half.x, half.y);
  gl::Uniform1f(program_.uniform("u_radius"), std::min(radius, std::min(half.x, half.y)));
  gl::Uniform4f(program_.uniform("u_bottom"), bottom.x, bottom.y, bottom.z, bottom.w);
  gl::Uniform4f(program_.uniform("u_top"), top.x, top.y, top.z, top.w);
  gl::DrawArrays(GL_TRIANGLES, 0, 6);
}

int ButtonPass::draw(Engine& engine, const glm::ivec2& size, const Panel* layer, const Veil& veil) {
  int draw_calls = 0;
  for (Button* button : all_buttons(engine)) {
    if (!button->placed() || !button->live() || layer_of(button->object()) != layer) continue;
    const Canvas* canvas = button->object().get_in_parents<Canvas>();
    if (canvas == nullptr || !canvas->live()) continue;
    if (draw_calls == 0) {
      program_.use();
      gl::Uniform2f(program_.uniform("u_screen"), static_cast<float>(size.x), static_cast<float>(size.y));
      gl::BindVertexArray(vertex_array_);
      gl::Enable(GL_BLEND);
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const CanvasFrame frame = canvas_frame(*canvas, size);
    const float scale = frame.scale;
    const CanvasBox box = canvas_box(*button, frame);
    const glm::vec2 min = box.min * scale;
    const glm::vec2 max = box.max * scale;
    const float rim = kRim * scale;
    const float lip = kLip * scale;
    const float radius = kCornerShare * (max.y - min.y);
    // The rim wraps the box and hangs below it by the lip; the face sits on top, or sinks
    // onto the lip while pressed.
    const glm::vec4 rim_colour = veil.apply(kRimColour);
    draw_box(min - glm::vec2(rim, rim + lip), max + glm::vec2(rim), radius + rim, rim_colour, rim_colour);
    const float sink = button->pressed() ? lip : 0.0f;
    const glm::vec4 face = button->pressed() ? shaded(button->colour, kPressedShade) : button->colour;
    draw_box(min - glm::vec2(0.0f, sink), max - glm::vec2(0.0f, sink), radius, veil.apply(face),
             veil.apply(lighter(face, kTopLight)));
    draw_calls += 2;
  }
  if (draw_calls > 0) gl::Disable(GL_BLEND);
  return draw_calls;
}

}  // namespace wy
