#include "match/offscreen_indicator.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"

namespace wy {
namespace {

// Where the line from the screen's centre through the projection leaves the inner rectangle;
// the sides flip for an object behind the camera, whose projection comes out mirrored.
glm::vec2 edge_point(const glm::vec2& screen, bool ahead, const glm::ivec2& res, int margin) {
  const auto hx = static_cast<float>(res.x / 2);
  const auto hy = static_cast<float>(res.y / 2);
  const auto low = static_cast<float>(margin);
  const auto high_x = static_cast<float>(res.x - margin);
  // Exactly at the centre there is no direction: ahead it is on screen anyway; behind, it is
  // below the view, so the arrow points down from the bottom edge.
  if (screen.x == hx && screen.y == hy) return ahead ? glm::vec2(hx, hy) : glm::vec2(hx, low);
  const float edge_x = (ahead && screen.x <= hx) || (!ahead && screen.x > hx) ? low : high_x;
  const float edge_y =
      (ahead && screen.y <= hy) || (!ahead && screen.y > hy) ? low : static_cast<float>(res.y - margin);
  const float cx = (screen.x - hx) * (edge_y - hy) / (screen.y - hy) + hx;
  if (low <= cx && cx <= high_x) return {cx, edge_y};
  return {edge_x, (edge_x - hx) * ((screen.y - hy) / (screen.x - hx)) + hy};
}

float edge_angle(const glm::vec2& at, const glm::ivec2& res, int margin) {
  const auto low = static_cast<float>(margin);
  const auto high_x = static_cast<float>(res.x - margin);
  const auto high_y = static_cast<float>(res.y - margin);
  if (at.x == low) return Indicator::RemapValueRange(at.y, low, high_y, 135.0f, 45.0f);
  if (at.x == high_x) return Indicator::RemapValueRange(at.y, low, high_y, -135.0f, -45.0f);
  if (at.y == low) return Indicator::RemapValueRange(at.x, low, high_x, 135.0f, 225.0f);
  return Indicator::RemapValueRange(at.x, low, high_x, 45.0f, -45.0f);
}

}  // namespace

ArrowPlacement place_arrow(const glm::vec2& screen, bool ahead, const glm::ivec2& res, int margin) {
  ArrowPlacement placement;
  placement.position = edge_point(screen, ahead, res, margin);
  placement.angle = edge_angle(placement.position, res, margin);
  const auto m = static_cast<float>(margin);
  placement.shown = !(screen.x > m && screen.y > m && screen.x < static_cast<float>(res.x - margin) &&
                      screen.y < static_cast<float>(res.y - margin) && ahead);
  return placement;
}

float Indicator::RemapValueRange(float value, float rangeFromMin, float rangeFromMax, float rangeToMin,
                                 float rangeToMax) {
  return (value - rangeFromMin) * (rangeToMax - rangeToMin) / (rangeFromMax - rangeFromMin) + rangeToMin;
}

void Indicator::start() {
  resX = screen_size().x;
  resY = screen_size().y;
}

void Indicator::update() {
  // A window resized or a phone turned mid-match: the edges move with the screen, or the arrows
  // would point from where the old edges were.
  resX = screen_size().x;
  resY = screen_size().y;
  mainCamera = main_camera(engine());
  if (mainCamera == nullptr) return;
  const SceneObject& eye = mainCamera->object();
  const glm::vec3 at = eye.position();
  const glm::vec3 forward = eye.forward();
  frontVectorCamera = at + forward;
  backVectorCamera = at - forward;
  IndicateObject();
}

void Indicator::IndicateObject() {
  const glm::vec3 target = object().position();
  const bool ahead = glm::distance(frontVectorCamera, target) < glm::distance(backVectorCamera, target);
  const glm::vec3 projected = mainCamera->world_to_screen(target, glm::vec2(resX, resY));
  const ArrowPlacement placement = place_arrow(glm::vec2(projected), ahead, glm::ivec2(resX, resY), margin);

  // Placed on its layer, not in the world: the layer stands still, and a world place would cost
  // an inverse of the layer's matrix for every arrow every frame.
  arrow->set_local_position(glm::vec3(placement.position, 0.0f));
  arrow->set_local_rotation(glm::angleAxis(glm::radians(placement.angle), kForward));
  if (!placement.shown && arrow->active_self()) arrow->set_active(false);
  if (placement.shown && !arrow->active_self()) arrow->set_active(true);
}

}  // namespace wy
