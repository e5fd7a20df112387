// The looks a player picks: the weapons and the paints.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "scenes/models/palette.hpp"
#include "scenes/models/truck_models.hpp"

namespace wy {
namespace {

namespace palette = models::palette;

// Every weapon swings with the hammer's hit volumes (head around (0, 2.35, 0.175), striking
// face at z 0.85), so each must show where it strikes: its look spans the head's height and
// reaches the striking face, stays on its arm (nothing below the pivot block) and stands no
// taller than the hammer (the match screen is laid out around the grown truck).
TEST(WeaponModels, EachWeaponShowsWhereTheHammerStrikes) {
  for (int kind = 0; kind < models::kWeaponKinds; ++kind) {
    const Mesh& mesh = *models::weapon_mesh(kind);
    SCOPED_TRACE(mesh.name);
    EXPECT_LE(mesh.bounds_min().y, 2.0f);
    EXPECT_GE(mesh.bounds_max().y, 2.7f);
    EXPECT_GE(mesh.bounds_max().z, 0.8f);
    EXPECT_GE(mesh.bounds_min().y, -0.2f);
    EXPECT_LE(mesh.bounds_max().y, models::weapon_mesh(0)->bounds_max().y + 0.05f);
    for (int other = 0; other < kind; ++other) EXPECT_NE(models::weapon_mesh(other)->name, mesh.name);
  }
}

// A player's paint must never pass for a rival's, nor two choices for one another.
TEST(TruckPaints, NoPaintPassesForARivalsOrAnother) {
  constexpr float kApart = 0.3f;  // in RGB
  for (int i = 0; i < palette::kTruckPaintCount; ++i) {
    const glm::vec3 paint(palette::kTruckPaints[i]);
    EXPECT_EQ(palette::kTruckPaints[i].w, 1.0f);
    for (const glm::vec4& rival : palette::kRivalPaint) EXPECT_GT(glm::distance(paint, glm::vec3(rival)), kApart) << i;
    for (int j = 0; j < i; ++j)
      EXPECT_GT(glm::distance(paint, glm::vec3(palette::kTruckPaints[j])), kApart) << i << " " << j;
  }
  EXPECT_EQ(palette::kTruckPaints[0], palette::kPlayerPaint);  // the look of a truck nobody painted
}

}  // namespace
}  // namespace wy
