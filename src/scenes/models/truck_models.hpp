#pragma once

#include <memory>

#include "platform/mesh/mesh.hpp"

// The trucks, in the truck object's own axes: forward +z, the object's origin kRideHeight
// above the ground. Painted parts are white in the mesh, so the truck's material colour is its
// paint; tyres, glass and chassis keep their own dark colours.
namespace wy::models {

inline constexpr float kRideHeight = 0.56f;
inline constexpr int kTruckKinds = 4;

// The four playable trucks differ in shape: 0 pickup, 1 dump truck, 2 monster truck, 3 box van.
// Rivals drive kind 0. Made once and shared.
std::shared_ptr<const Mesh> truck_mesh(int kind);
// The hammer on its arm, its origin at the arm's pivot so a swing turns it about x.
std::shared_ptr<const Mesh> hammer_mesh();
// Where the hammer's pivot sits on a truck of the given kind.
glm::vec3 hammer_mount(int kind);

}  // namespace wy::models
