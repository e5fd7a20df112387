#pragma once

#include <memory>

#include "platform/mesh/mesh.hpp"

// The trucks, in their model's own axes: forward +z, the origin on the ground between the
// wheels, so a truck grown about it keeps its wheels on the ground. Painted parts are white in
// the mesh, so the truck's material colour is its paint; tyres, glass and chassis keep their
// own dark colours.
namespace wy::models {

inline constexpr int kTruckKinds = 4;

// The four playable trucks differ in shape: 0 pickup, 1 dump truck, 2 monster truck, 3 box van.
// Rivals drive kind 0. Made once and shared.
std::shared_ptr<const Mesh> truck_mesh(int kind);
inline constexpr int kWeaponKinds = 3;

// The weapons on their arm, each its origin at the arm's pivot so a swing turns it about x, the
// arm along +y and the head around (0, 2.35, 0.15), striking toward +z: 0 the hammer, 1 the
// wrecking ball on its chain, 2 the double-bladed axe, its blades across the truck so they show
// from the camera behind it. None stands much taller than the hammer, so a grown truck leaves the
// match screen's banners clear whatever it carries. Made once and shared; any other kind gives
// the hammer.
std::shared_ptr<const Mesh> weapon_mesh(int kind);
// Where the hammer's pivot sits on a truck of the given kind, over its base.
glm::vec3 hammer_mount(int kind);

}  // namespace wy::models
