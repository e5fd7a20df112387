// The panels' dimming as a colour transform: stacking veils, and blending under one.
#include "platform/render/veil.hpp"

#include <gtest/gtest.h>
#include <glm/common.hpp>

namespace wy {
namespace {

// What a screen-wide quad of colour dim blended over colour would leave.
glm::vec3 blended(const glm::vec3& colour, const glm::vec4& dim) { return glm::mix(colour, glm::vec3(dim), dim.w); }

TEST(Veil, DimsAsStackedScreenWideQuadsWould) {
  const glm::vec4 first{0.0f, 0.0f, 0.1f, 0.35f}, second{0.2f, 0.1f, 0.0f, 0.6f};
  const Veil both = Veil{}.under(first).under(second);
  for (const glm::vec3 colour : {glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.9f, 0.4f, 0.1f)}) {
    const glm::vec3 expected = blended(blended(colour, first), second);
    const glm::vec4 got = both.apply(glm::vec4(colour, 0.7f));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], expected[c], 1e-6f);
    EXPECT_FLOAT_EQ(got.w, 0.7f) << "coverage is left alone";
  }
  const glm::vec4 none = Veil{}.apply({0.3f, 0.5f, 0.7f, 1.0f});
  EXPECT_EQ(none, glm::vec4(0.3f, 0.5f, 0.7f, 1.0f));
}

// Blending a dimmed colour over a dimmed background gives the dimmed blend.
TEST(Veil, BlendingUnderItIsExact) {
  const Veil veil = Veil{}.under({0.05f, 0.05f, 0.1f, 0.55f});
  const glm::vec3 under{0.2f, 0.6f, 0.3f}, over{1.0f, 0.8f, 0.1f};
  const float alpha = 0.4f;
  const glm::vec3 dimmed_blend =
      glm::mix(glm::vec3(veil.apply(glm::vec4(under, 1.0f))), glm::vec3(veil.apply(glm::vec4(over, alpha))), alpha);
  const glm::vec3 blend_dimmed = glm::vec3(veil.apply(glm::vec4(glm::mix(under, over, alpha), 1.0f)));
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed_blend[c], blend_dimmed[c], 1e-6f);
}

}  // namespace
}  // namespace wy
