/*
 * Draws small square icons from signed distance functions. Each public function builds its picture
 * on its first call, keeps it in a function-local static and returns that same shared sprite
 * afterwards. A picture starts as shapes over a square from -1 to 1 and is stacked into grey
 * layers, mostly a dark, grown copy under the shape itself; paint() then samples the stack at each
 * pixel centre into RGBA bytes. Distances combine by min for a union, by max for an intersection,
 * and by abs less a half thickness for a ring.
 */
#include "platform/ui/sprite.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace wy::sprites {
namespace {

constexpr int kSize = 64;
// The half width is 32 pixels, so the rim comes out about 3.5 pixels wide.
constexpr float kOutline = 0.11f;  // of the sprite's half width
constexpr float kDark = 0.10f;

// A shape as a signed distance (negative inside) over the sprite's square, -1 … 1, y up.
using Shape = std::function<float(glm::vec2)>;
struct Layer {
  Shape shape;
  float grey;  // 1: takes the tint in full
};

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
  // q tells how far p lies beyond the sides on each axis. Outside, the first term below is the
  // distance; inside, that term is 0 and the larger, negative q gives the depth: a half size of
  // 0.5 yields -0.5 at the centre.
  const glm::vec2 q = glm::abs(p - centre) - half;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
}

// Any simple polygon: the distance to its nearest edge, negative where the even-odd rule says inside.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Distances stay squared until the single root at the end. Reading v[0] needs at least one
  // corner.
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is tested too.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    // The vector to p from the nearest point of the edge; the clamp keeps that point between the
    // two corners. Neighbouring corners must differ, or the division is by zero.
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Counts edges crossed by a ray from p toward +x. Comparing both ends with the same strict
    // test counts a shared corner once and skips level edges, whose height difference would be a
    // zero divisor.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// Lowering every distance by the given amount moves the edge outward by that much.
Shape grown(Shape shape, float by) {
  return [shape = std::move(shape), by](glm::vec2 p) { return shape(p) - by; };
}

// Layers painted bottom first, each edge smoothed over a pixel.
std::shared_ptr<const Sprite> paint(std::string name, const std::vector<Layer>& layers) {
  // Atomic, so sprites painted on different threads still get different ids; counting from 1
  // leaves 0 to a Sprite that was not painted.
  static std::atomic<std::uint64_t> next_id{1};
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.size = kSize;
  sprite.id = next_id++;
  sprite.rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
  // One pixel in shape units: 2 / 64 = 0.03125.
  const float pixel = 2.0f / kSize;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples the pixel's centre and flips y, since rows run top first while shapes have y up:
      // pixel (0, 0) lands at (-0.984, 0.984).
      const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel};
      float grey = 0.0f, alpha = 0.0f;
      for (const Layer& layer : layers) {
        // An edge through the pixel's centre gives a cover of 0.5; half a pixel further in gives
        // 1, half a pixel further out 0.
        const float cover = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
        const float out = cover + alpha * (1.0f - cover);
        // Blends this layer over those below with alpha kept separate from grey, hence the
        // division by out and its guard where nothing is painted yet. A half-covering 1.0 over an
        // opaque 0.1 gives 0.55.
        grey = out > 0.0f ? (layer.grey * cover + grey * alpha * (1.0f - cover)) / out : 0.0f;
        alpha = out;
      }
      std::uint8_t* at = &sprite.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      const auto g = static_cast<std::uint8_t>(std::lround(grey * 255.0f));
      at[0] = at[1] = at[2] = g;
      at[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  return std::make_shared<const Sprite>(std::move(sprite));
}

// A filled shape on its dark outline.
std::vector<Layer> outlined(const Shape& shape, float grey = 1.0f) {
  // The order matters: the grown copy lies underneath, so only its rim shows around the shape.
  return {{grown(shape, kOutline), kDark}, {shape, grey}};
}

// A bar of that half thickness from a to b, with round ends.
float stroke(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half) {
  const glm::vec2 ab = b - a;
  const float along = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - a - ab * along) - half;
}

// The part of a ring about centre that opens toward +x (or -x) within the given half angle.
float arc(glm::vec2 p, glm::vec2 centre, float radius, float half, float degrees, float side = 1.0f) {
  // Mirroring x for side -1 lets one wedge test serve both directions; the ring itself needs no
  // mirroring.
  const glm::vec2 d = (p - centre) * glm::vec2(side, 1.0f);
  const float ring = std::abs(circle(p, centre, radius)) - half;
  const float limit = std::tan(glm::radians(degrees));
  // Keeps the ring where |y| is at most x times the tangent, so the angle must stay below 90
  // degrees. The wedge term is steeper than a true distance: at 45 degrees the outline on the cut
  // ends is about 0.078 wide instead of 0.11.
  return std::max(ring, std::abs(d.y) - d.x * limit);
}

// A cross over the lower right corner, for a switch that is off.
float strike(glm::vec2 p) {
  return std::min(stroke(p, {0.34f, -0.34f}, {0.86f, 0.18f}, 0.1f), stroke(p, {0.34f, 0.18f}, {0.86f, -0.34f}, 0.1f));
}

float speaker(glm::vec2 p) {
  const std::vector<glm::vec2> cone{{-0.62f, 0.2f}, {-0.14f, 0.56f}, {-0.14f, -0.56f}, {-0.62f, -0.2f}};
  return std::min(box(p, {-0.72f, 0.0f}, {0.14f, 0.2f}), polygon(p, cone));
}

// Taking 0.08 off the box's distance rounds its corners and widens it to half sizes of 0.32 and
// 0.58.
float phone(glm::vec2 p) { return box(p, {0.0f, 0.0f}, {0.24f, 0.5f}) - 0.08f; }

// A switch's picture: its device, and either what it sends out or the cross.
std::shared_ptr<const Sprite> switch_sprite(const char* name, const Shape& device, const Shape& sending, bool on) {
  std::vector<Layer> layers = outlined(device);
  if (on) {
    for (const Layer& l : outlined(sending)) layers.push_back(l);
  } else {
    // Added after the device, so the cross and its dark rim cover the device where they overlap.
    for (const Layer& l : outlined(strike)) layers.push_back(l);
  }
  return paint(name, layers);
}

float speaker_waves(glm::vec2 p) {
  // The bands leave a gap of 0.16, less than two outlines of 0.11, so their dark rims merge
  // between them.
  return std::min(arc(p, {-0.2f, 0.0f}, 0.36f, 0.07f, 45.0f), arc(p, {-0.2f, 0.0f}, 0.66f, 0.07f, 45.0f));
}

float phone_waves(glm::vec2 p) {
  float d = 1.0f;
  for (const float side : {1.0f, -1.0f})
    for (const float radius : {0.46f, 0.7f}) d = std::min(d, arc(p, {0.0f, 0.0f}, radius, 0.06f, 35.0f, side));
  return d;
}

}  // namespace

const std::shared_ptr<const Sprite>& arrow() {
  static const auto sprite = [] {
    // The third corner is a notch in the base, which makes the outline concave; polygon() handles
    // that.
    const std::vector<glm::vec2> head{{0.0f, 0.82f}, {0.72f, -0.66f}, {0.0f, -0.30f}, {-0.72f, -0.66f}};
    return paint("arrow", outlined([head](glm::vec2 p) { return polygon(p, head); }));
  }();
  return sprite;
}

const std::shared_ptr<const Sprite>& medal() {
  static const auto sprite = [] {
    const std::vector<glm::vec2> left{{-0.62f, 0.96f}, {-0.22f, 0.96f}, {0.10f, 0.20f}, {-0.30f, 0.20f}};
    const std::vector<glm::vec2> right{{0.62f, 0.96f}, {0.22f, 0.96f}, {-0.10f, 0.20f}, {0.30f, 0.20f}};
    const Shape ribbon = [=](glm::vec2 p) { return std::min(polygon(p, left), polygon(p, right)); };
    // With its outline the disc reaches down to -0.99, just inside the sprite's edge.
    const Shape disc = [](glm::vec2 p) { return circle(p, {0.0f, -0.26f}, 0.62f); };
    const Shape face = [](glm::vec2 p) { return circle(p, {0.0f, -0.26f}, 0.46f); };
    std::vector<Layer> layers = outlined(ribbon, 0.55f);
    // The disc and its rim go over the ribbon and hide its lower ends; the brighter face then
    // leaves a ring 0.16 wide of the darker disc.
    for (const Layer& l : outlined(disc, 0.72f)) layers.push_back(l);
    layers.push_back({face, 1.0f});
    return paint("medal", layers);
  }();
  return sprite;
}

const std::shared_ptr<const Sprite>& target() {
  static const auto sprite = [] {
    const Shape ring = [](glm::vec2 p) { return std::abs(circle(p, {0.0f, 0.0f}, 0.58f)) - 0.13f; };
    const Shape dot = [](glm::vec2 p) { return circle(p, {0.0f, 0.0f}, 0.2f); };
    const Shape ticks = [](glm::vec2 p) {
      return std::min(box(p, {0.0f, 0.0f}, {0.07f, 0.86f}), box(p, {0.0f, 0.0f}, {0.86f, 0.07f}));
    };
    // The max cuts the ticks away within 0.30 of the centre, which keeps the dot apart. Joining
    // the parts before outlining gives them one common rim, with no dark line where ticks cross
    // the ring.
    const Shape all = [=](glm::vec2 p) {
      return std::min({ring(p), dot(p), std::max(ticks(p), 0.30f - glm::length(p))});
    };
    return paint("target", outlined(all));
  }();
  return sprite;
}

const std::shared_ptr<const Sprite>& warning() {
  static const auto sprite = [] {
    const std::vector<glm::vec2> corners{{0.0f, 0.80f}, {0.84f, -0.68f}, {-0.84f, -0.68f}};
    std::vector<Layer> layers = outlined([corners](glm::vec2 p) { return polygon(p, corners); });
    // The marks are dark already, so they are laid on without an outline.
    layers.push_back({[](glm::vec2 p) { return box(p, {0.0f, 0.08f}, {0.08f, 0.30f}); }, kDark});
    layers.push_back({[](glm::vec2 p) { return circle(p, {0.0f, -0.44f}, 0.10f); }, kDark});
    return paint("warning", layers);
  }();
  return sprite;
}

const std::shared_ptr<const Sprite>& sound_on() {
  static const auto sprite = switch_sprite("sound on", speaker, speaker_waves, true);
  return sprite;
}

const std::shared_ptr<const Sprite>& sound_off() {
  static const auto sprite = switch_sprite("sound off", speaker, speaker_waves, false);
  return sprite;
}

const std::shared_ptr<const Sprite>& vibration_on() {
  static const auto sprite = switch_sprite("vibration on", phone, phone_waves, true);
  return sprite;
}

const std::shared_ptr<const Sprite>& vibration_off() {
  static const auto sprite = switch_sprite("vibration off", phone, phone_waves, false);
  return sprite;
}

const std::shared_ptr<const Sprite>& gear() {
  static const auto sprite = [] {
    constexpr int kTeeth = 8;
    const Shape wheel = [](glm::vec2 p) {
      float d = circle(p, {0.0f, 0.0f}, 0.56f);
      for (int t = 0; t < kTeeth; ++t) {
        const float a = 6.2831853f * static_cast<float>(t) / kTeeth;
        const glm::vec2 along{std::cos(a), std::sin(a)};
        // Turns p into the tooth's own frame, so one box on the x axis serves all the teeth. It
        // starts at 0.48, inside the wheel's 0.56, which leaves no gap at the root.
        const glm::vec2 q{glm::dot(p, along), glm::dot(p, glm::vec2(-along.y, along.x))};
        d = std::min(d, box(q, {0.64f, 0.0f}, {0.16f, 0.13f}));
      }
      return d;
    };
    std::vector<Layer> layers = outlined(wheel);
    // The hub is painted dark, not cut out: the pixels there stay opaque.
    layers.push_back({[](glm::vec2 p) { return circle(p, {0.0f, 0.0f}, 0.22f); }, kDark});
    return paint("gear", layers);
  }();
  return sprite;
}

}  // namespace wy::sprites
