#include "destruction/piece_breakup.hpp"

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy {

void PieceBreakup::start() {
  cubesPivotDistance = cubeSize * static_cast<float>(cubesInRow) * 0.5f;
  cubesPivot = glm::vec3(cubesPivotDistance);
}

void PieceBreakup::explode() {
  object().set_active(false);
  // Pieces pass through each other, those of other break-ups too, and hit everything else:
  // made touching their neighbours, or made again and again at a spawn point where a rival is
  // wrecked as soon as it is back, they would cost the simulation thousands of contacts at once.
  group_ = engine().system<PhysicsWorld>().debris_group();
  const int n = cubesInRow;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) createPiece(x, y, z);

  // The new pieces are in range too: the push is what flings them apart.
  const glm::vec3 centre = this->centre();
  for (Collider* collider : engine().system<PhysicsWorld>().overlap_sphere(centre, explosionRadius))
    if (RigidBody* body = collider->object().get<RigidBody>())
      body->add_explosion_force(explosionForce, centre, explosionRadius, explosionUpward);
}

glm::vec3 PieceBreakup::centre() const { return object().position() + glm::vec3(0.0f, centre_lift, 0.0f); }

// Placed, scaled and given its body of mass cubeSize as it is made (see create_primitive_body).
void PieceBreakup::createPiece(int x, int y, int z) {
  const glm::vec3 cell(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  SceneObject& piece = create_primitive_body(engine(), style_.shape, centre() + cubeSize * cell - cubesPivot, cubeSize,
                                             cubeSize, group_);
  piece.get<MeshRenderer>()->material->colour = style_.colour;
  engine().destroy(piece, static_cast<float>(kPieceSeconds));
}

}  // namespace wy
