#pragma once

#include <glm/vec4.hpp>

// The colours of the arena's toy city: bright, saturated, readable from above.
namespace wy::models::palette {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kAsphalt{0.24f, 0.25f, 0.28f, 1.0f};
inline constexpr glm::vec4 kLaneMark{0.95f, 0.95f, 0.92f, 1.0f};
inline constexpr glm::vec4 kPavement{0.72f, 0.71f, 0.68f, 1.0f};
inline constexpr glm::vec4 kKerb{0.58f, 0.57f, 0.55f, 1.0f};
inline constexpr glm::vec4 kGrass{0.42f, 0.70f, 0.30f, 1.0f};
inline constexpr glm::vec4 kWarningYellow{0.98f, 0.80f, 0.10f, 1.0f};
inline constexpr glm::vec4 kWarningBlack{0.10f, 0.10f, 0.11f, 1.0f};
// The city under snow.
inline constexpr glm::vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kSlush{0.50f, 0.54f, 0.61f, 1.0f};
inline constexpr glm::vec4 kSnowPavement{0.82f, 0.85f, 0.90f, 1.0f};
inline constexpr glm::vec4 kSnowKerb{0.68f, 0.71f, 0.77f, 1.0f};

inline constexpr glm::vec4 kWindowLit{1.0f, 0.92f, 0.55f, 1.0f};
inline constexpr glm::vec4 kGlass{0.20f, 0.30f, 0.45f, 1.0f};
inline constexpr glm::vec4 kDoor{0.40f, 0.25f, 0.15f, 1.0f};
inline constexpr glm::vec4 kHouseWall{0.96f, 0.91f, 0.80f, 1.0f};
inline constexpr glm::vec4 kRoofRed{0.80f, 0.22f, 0.16f, 1.0f};
inline constexpr glm::vec4 kRoofBlue{0.22f, 0.40f, 0.78f, 1.0f};
inline constexpr glm::vec4 kShopWall{0.55f, 0.80f, 0.82f, 1.0f};
inline constexpr glm::vec4 kAwningRed{0.88f, 0.25f, 0.25f, 1.0f};
inline constexpr glm::vec4 kRoofTop{0.55f, 0.55f, 0.57f, 1.0f};
inline constexpr glm::vec4 kTowerWall{0.93f, 0.52f, 0.26f, 1.0f};
inline constexpr glm::vec4 kTowerTrim{0.70f, 0.30f, 0.18f, 1.0f};

inline constexpr glm::vec4 kTyre{0.12f, 0.12f, 0.13f, 1.0f};
inline constexpr glm::vec4 kHub{0.70f, 0.70f, 0.72f, 1.0f};
inline constexpr glm::vec4 kTruckGlass{0.18f, 0.24f, 0.34f, 1.0f};
inline constexpr glm::vec4 kChassis{0.22f, 0.22f, 0.24f, 1.0f};
inline constexpr glm::vec4 kSteel{0.42f, 0.44f, 0.50f, 1.0f};
inline constexpr glm::vec4 kHandle{0.95f, 0.75f, 0.15f, 1.0f};
inline constexpr glm::vec4 kBallIron{0.16f, 0.16f, 0.19f, 1.0f};
inline constexpr glm::vec4 kHaft{0.45f, 0.28f, 0.14f, 1.0f};
inline constexpr glm::vec4 kBladeRed{0.85f, 0.16f, 0.12f, 1.0f};
inline constexpr glm::vec4 kBladeEdge{0.86f, 0.88f, 0.92f, 1.0f};

// The player's paint, and the rivals' in order: red, blue, green, purple. Their lightness
// differs too, so they stay apart for colour-blind players.
inline constexpr glm::vec4 kPlayerPaint{1.0f, 0.62f, 0.10f, 1.0f};
// The paints a player can pick for a truck, the first the default: none is a rival's colour,
// and each reads on asphalt and on snow.
inline constexpr int kTruckPaintCount = 5;
inline constexpr glm::vec4 kTruckPaints[kTruckPaintCount] = {kPlayerPaint,
                                                             {0.92f, 0.94f, 0.20f, 1.0f},
                                                             {0.10f, 0.74f, 0.78f, 1.0f},
                                                             {0.96f, 0.34f, 0.66f, 1.0f},
                                                             {0.20f, 0.21f, 0.24f, 1.0f}};
inline constexpr glm::vec4 kRivalPaint[4] = {
    {0.86f, 0.14f, 0.12f, 1.0f}, {0.22f, 0.48f, 1.0f, 1.0f}, {0.50f, 0.92f, 0.32f, 1.0f}, {0.42f, 0.18f, 0.58f, 1.0f}};

}  // namespace wy::models::palette
