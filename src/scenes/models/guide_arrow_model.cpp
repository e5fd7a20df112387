#include "scenes/models/guide_arrow_model.hpp"

#include "scenes/models/palette.hpp"
#include "scenes/models/shapes.hpp"

namespace wy::models {
namespace {

constexpr float kThickness = 0.35f;
constexpr float kRim = 0.12f;  // the dark layer under the yellow, so it reads over light ground

// A triangular prism: the head, tip at +z.
void add_head(Mesh& mesh, float y0, float y1, float half_width, float base_z, float tip_z, const glm::vec4& colour) {
  const glm::vec3 inside{0.0f, (y0 + y1) * 0.5f, (base_z * 2.0f + tip_z) / 3.0f};
  const glm::vec3 tip0{0.0f, y0, tip_z}, tip1{0.0f, y1, tip_z};
  const glm::vec3 l0{-half_width, y0, base_z}, l1{-half_width, y1, base_z};
  const glm::vec3 r0{half_width, y0, base_z}, r1{half_width, y1, base_z};
  triangle_facing_out(mesh, tip1, l1, r1, inside, colour);
  triangle_facing_out(mesh, tip0, l0, r0, inside, colour);
  quad_facing_out(mesh, l0, l1, tip1, tip0, inside, colour);
  quad_facing_out(mesh, r0, r1, tip1, tip0, inside, colour);
  quad_facing_out(mesh, l0, l1, r1, r0, inside, colour);
}

}  // namespace

std::shared_ptr<const Mesh> guide_arrow_mesh() {
  static const auto mesh = [] {
    Mesh m;
    m.name = "guide arrow";
    // The dark rim first, a little wider and under the yellow.
    add_box(m, {0.9f, kRim, 2.0f}, {0.0f, kRim * 0.5f, -0.8f}, palette::kWarningBlack);
    add_head(m, 0.0f, kRim, 1.15f, 0.1f, 1.9f, palette::kWarningBlack);
    add_box(m, {0.7f, kThickness, 1.9f}, {0.0f, kRim + kThickness * 0.5f, -0.8f}, palette::kWarningYellow);
    add_head(m, kRim, kRim + kThickness, 1.0f, 0.15f, 1.75f, palette::kWarningYellow);
    return std::make_shared<const Mesh>(std::move(m));
  }();
  return mesh;
}

}  // namespace wy::models
