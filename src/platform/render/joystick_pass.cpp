/*
 * Builds the joysticks as coloured triangles in screen pixels and draws them with one blended
 * call. add_disc() and add_ring() append to a vertex list kept between frames; both rest on
 * add_band(), and a soft edge is a band whose alpha falls to zero. Later triangles blend over
 * earlier ones, so the order of appending is the order of painting.
 */
#include "platform/render/joystick_pass.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"

namespace wy {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_colour;
uniform vec2 u_screen;
out vec4 v_colour;
void main() {
  v_colour = a_colour;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A disc takes 48 * 3 + 48 * 6 = 432 vertices and a ring 3 * 48 * 6 = 864, so one joystick, two
// discs and three rings, comes to 3456.
constexpr int kSegments = 48;
constexpr float kFeather = 1.5f;     // screen pixels over which an edge fades out
constexpr float kKnobShare = 0.45f;  // the knob's radius against the movement range
constexpr float kRimWidth = 0.06f;   // of the base's radius
constexpr glm::vec4 kBase{0.08f, 0.09f, 0.12f, 0.30f};
constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 kKnob{0.93f, 0.94f, 0.96f, 0.85f};
constexpr glm::vec4 kKnobHeld{1.0f, 1.0f, 1.0f, 0.95f};
// A dark line around the rim and the knob, so the light stick still shows over snow.
constexpr glm::vec4 kOutline{0.04f, 0.05f, 0.08f, 0.6f};
constexpr float kOutlineWidth = 0.035f;  // of the base's radius

// s = kSegments comes round to the point of s = 0, which lets callers use s + 1 without wrapping.
glm::vec2 around(float radius, int s) {
  const float a = 6.2831853f * static_cast<float>(s) / kSegments;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// Keeps the colour and drops only alpha: blending weighs colour by alpha, so fading towards
// another colour would leave a fringe.
glm::vec4 clear(glm::vec4 c) {
  c.w = 0.0f;
  return c;
}

// A band between two radii, its colours given at the inner and outer edge.
void add_band(std::vector<JoystickPass::Vertex>& out, const glm::vec2& centre, float inner, float outer,
              const glm::vec4& inner_colour, const glm::vec4& outer_colour) {
  for (int s = 0; s < kSegments; ++s) {
    const JoystickPass::Vertex a{centre + around(inner, s), inner_colour};
    const JoystickPass::Vertex b{centre + around(inner, s + 1), inner_colour};
    const JoystickPass::Vertex c{centre + around(outer, s + 1), outer_colour};
    const JoystickPass::Vertex d{centre + around(outer, s), outer_colour};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

// A filled disc with a soft edge.
void add_disc(std::vector<JoystickPass::Vertex>& out, const glm::vec2& centre, float radius, const glm::vec4& colour) {
  for (int s = 0; s < kSegments; ++s)
    out.insert(out.end(),
               {{centre, colour}, {centre + around(radius, s), colour}, {centre + around(radius, s + 1), colour}});
  // The fade lies outside the radius, so the disc reaches kFeather pixels further than asked.
  add_band(out, centre, radius, radius + kFeather, colour, clear(colour));
}

// A ring of the given width with soft edges on both sides.
void add_ring(std::vector<JoystickPass::Vertex>& out, const glm::vec2& centre, float radius, float width,
              const glm::vec4& colour) {
  // radius is the outer edge of the solid part, and width goes inward from it.
  add_band(out, centre, radius - width - kFeather, radius - width, clear(colour), colour);
  add_band(out, centre, radius - width, radius, colour, colour);
  add_band(out, centre, radius, radius + kFeather, colour, clear(colour));
}

}  // namespace

// With a range of 100 pixels the radius is 100 + 100 * 0.45 * 0.5 = 122.5. The knob in draw() then
// has radius 45, so centred 100 from the base it reaches 145, past the disc's edge.
JoystickDisc joystick_disc(const Joystick& joystick, const CanvasFrame& frame) {
  const float range = joystick.movement_range * frame.scale;
  // The knob's middle reaches the rim's inner edge.
  return {frame.to_screen(joystick.base()), range + range * kKnobShare * 0.5f};
}

JoystickPass::JoystickPass() : program_(kVertex, kVertexColourFragment) {
  gl::GenVertexArrays(1, &vertex_array_);
  gl::BindVertexArray(vertex_array_);
  gl::GenBuffers(1, &buffer_);
  // The attribute pointers below record the buffer bound now, so it must be bound first; draw()
  // can then refill it without setting them again.
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  gl::BindVertexArray(0);
}

JoystickPass::~JoystickPass() {
  gl::DeleteBuffers(1, &buffer_);
  gl::DeleteVertexArrays(1, &vertex_array_);
}

int JoystickPass::draw(Engine& engine, const glm::ivec2& size) {
  vertices_.clear();
  for (const auto& object : engine.objects()) {
    const Joystick* joystick = object->get<Joystick>();
    if (joystick == nullptr || !joystick->live()) continue;
    const Canvas* canvas = object->get_in_parents<Canvas>();
    if (canvas == nullptr || !canvas->live()) continue;
    const CanvasFrame frame = canvas_frame(*canvas, size);
    const JoystickDisc disc = joystick_disc(*joystick, frame);
    const float knob = joystick->movement_range * frame.scale * kKnobShare;
    // The floor takes over for discs under about 43 pixels, where the share would come out thinner
    // than 1.5.
    const float outline = std::max(disc.radius * kOutlineWidth, 1.5f);
    const glm::vec2 knob_centre = frame.to_screen(joystick->stick());
    add_disc(vertices_, disc.centre, disc.radius, kBase);
    // Passing radius + outline puts the dark ring just outside the disc, since a ring grows
    // inward.
    add_ring(vertices_, disc.centre, disc.radius + outline, outline, kOutline);
    add_ring(vertices_, disc.centre, disc.radius, disc.radius * kRimWidth, kRim);
    add_ring(vertices_, knob_centre, knob + outline, outline, kOutline);
    add_disc(vertices_, knob_centre, knob, joystick->held() ? kKnobHeld : kKnob);
  }
  // Returns before any GL call when no joystick is shown.
  if (vertices_.empty()) return 0;

  program_.use();
  gl::Uniform2f(program_.uniform("u_screen"), static_cast<float>(size.x), static_cast<float>(size.y));
  gl::BindVertexArray(vertex_array_);
  // The vertex array does not hold the GL_ARRAY_BUFFER binding, which BufferData needs.
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl::Disable(GL_BLEND);
  return 1;
}

}  // namespace wy
