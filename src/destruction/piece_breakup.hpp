#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/physics/primitives.hpp"

namespace wy {

// What a break-up's pieces look like: the class's piece shape and colour.
struct PieceStyle {
  Primitive shape;
  glm::vec4 colour;
};

// The piece break-up of the destruction classes (buildings, truck wrecks): explode() hides the
// object and puts a cubesInRow³ grid of physical pieces in its place, flung apart by an
// explosion force and gone after kPieceSeconds. The grid runs from −cubesPivot to
// cubeSize × (cubesInRow − 1) − cubesPivot around the break-up's centre along the world axes, so
// it is not centred; the centre is the object's origin raised by centre_lift, which a building
// standing on its origin sets to half its height so the pieces start inside it.
class PieceBreakup : public Component {
 public:
  float cubeSize = 5.0f;  // a piece's edge and its mass
  int cubesInRow = 5;

 private:
  float cubesPivotDistance = 0.0f;
  glm::vec3 cubesPivot{0.0f};

 public:
  float explosionForce = 50.0f;
  float explosionRadius = 4.0f;
  float explosionUpward = 0.4f;
  float centre_lift = 0.0f;  // the grid's and the push's centre above the object's origin

  static constexpr double kPieceSeconds = 3.0;

  void start() override;
  void explode();

  float pivot_distance() const { return cubesPivotDistance; }
  const glm::vec3& pivot() const { return cubesPivot; }

 protected:
  explicit PieceBreakup(const PieceStyle& style) : style_(style) {}

 private:
  void createPiece(int x, int y, int z);
  glm::vec3 centre() const;

  PieceStyle style_;
  int group_ = 0;  // the physics group of the pieces (the world's debris group)
};

}  // namespace wy
