#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.hpp"

namespace wy {

// The eye the renderer draws from, at its object's position looking along its forward (+z).
// Plain data and maths, so headless runs project points to the screen just as windowed ones.
// view_offset moves only the eye (a shake), never the object, which the scripts place.
class Camera : public Component {
 public:
  // Degrees across the screen's shorter side (vertical in landscape, horizontal in portrait),
  // so the view scales with the shorter side as the canvas does.
  float field_of_view = 60.0f;
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  glm::vec3 view_offset{0.0f};  // world units, added to the object's position for the view

  ~Camera() override;
  void created() override;

  glm::vec3 eye() const;

  // World (left-handed, z forward) to the renderer's clip space.
  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;
  // projection(aspect) × view(), kept while the eye, its turn and the lens hold: the
  // indicators and labels project several points a frame through one camera.
  const glm::mat4& view_projection(float aspect) const;
  // Pixels from the bottom-left of a screen of the given size; z is the depth in front of the
  // camera, negative behind it (where x and y come out mirrored).
  glm::vec3 world_to_screen(const glm::vec3& point, const glm::vec2& screen) const;

 private:
  struct Lens {
    glm::vec3 eye{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    float aspect = 0.0f, field_of_view = 0.0f, near_clip = 0.0f, far_clip = 0.0f;
    bool operator==(const Lens&) const = default;
  };
  mutable Lens kept_lens_{};
  mutable bool kept_ = false;
  mutable glm::mat4 kept_view_projection_{1.0f};
};

// The camera of the scene: the live one on the object named "Main Camera", else the first live one.
Camera* main_camera(const Engine& engine);

// The size in pixels of the screen the game draws on: the window's drawable size in windowed
// runs, the reference 1280 × 720 in headless ones.
glm::ivec2& screen_size();
inline constexpr glm::ivec2 kReferenceScreenSize{1280, 720};

}  // namespace wy
