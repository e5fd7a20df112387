#include "platform/render/camera.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace wy {

glm::vec3 Camera::eye() const { return object().position() + view_offset; }

namespace {

glm::mat4 look(const glm::vec3& eye, const glm::quat& turn) {
  return glm::lookAtLH(eye, eye + turn * kForward, turn * kUp);
}

}  // namespace

glm::mat4 Camera::view() const { return look(eye(), object().rotation()); }

glm::mat4 Camera::projection(float aspect) const {
  float vertical = glm::radians(field_of_view);
  if (aspect > 0.0f && aspect < 1.0f) vertical = 2.0f * std::atan(std::tan(vertical * 0.5f) / aspect);
  return glm::perspectiveLH_NO(vertical, aspect, near_clip, far_clip);
}

const glm::mat4& Camera::view_projection(float aspect) const {
  const Lens lens{eye(), object().rotation(), aspect, field_of_view, near_clip, far_clip};
  if (!kept_ || !(lens == kept_lens_)) {
    kept_view_projection_ = projection(aspect) * look(lens.eye, lens.turn);
    kept_lens_ = lens;
    kept_ = true;
  }
  return kept_view_projection_;
}

glm::vec3 Camera::world_to_screen(const glm::vec3& point, const glm::vec2& screen) const {
  const glm::vec4 clip = view_projection(screen.x / screen.y) * glm::vec4(point, 1.0f);
  // w is the depth along the view axis; dividing by a negative w mirrors points behind the eye.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * screen.x, (clip.y / w * 0.5f + 0.5f) * screen.y, clip.w};
}

namespace {

// Every camera of every engine: labels and indicators ask for the main camera every frame, and
// a walk of all the scene's objects for it cost more than the rest of the frame.
std::vector<Camera*>& cameras() {
  static std::vector<Camera*> all;
  return all;
}

}  // namespace

Camera::~Camera() { std::erase(cameras(), this); }

void Camera::created() { cameras().push_back(this); }

constexpr std::string_view kMainCameraName = "Main Camera";

Camera* main_camera(const Engine& engine) {
  Camera* first = nullptr;
  Camera* named = nullptr;
  const auto earlier = [](const Camera* a, const Camera* b) {
    return b == nullptr || a->object().creation_index() < b->object().creation_index();
  };
  for (Camera* camera : cameras()) {
    if (&camera->object().engine() != &engine || !camera->live()) continue;
    if (earlier(camera, first)) first = camera;
    if (earlier(camera, named) && std::string_view(camera->object().name()) == kMainCameraName) named = camera;
  }
  return named != nullptr ? named : first;
}

glm::ivec2& screen_size() {
  static glm::ivec2 size = kReferenceScreenSize;
  return size;
}

}  // namespace wy
