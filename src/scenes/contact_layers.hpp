#pragma once

#include <cstdint>

// The arena's contact layers (Collider::layer and Collider::meets); everything else stays on
// layer 1, meeting all. Trucks pass into buildings and nothing listens when a truck's body
// touches one, and the see-through trigger looks for buildings only: their pairs with anything
// else would be tested at every step to tell nobody anything.
namespace wy::scenes::contact_layers {

inline constexpr std::uint32_t kBuildings = 1u << 1;
inline constexpr std::uint32_t kTruckBodies = 1u << 2;  // meets all but buildings
inline constexpr std::uint32_t kSeeThrough = 1u << 3;   // meets buildings only

}  // namespace wy::scenes::contact_layers
