#include "destruction/gate_cue.hpp"

#include "destruction/impact_feedback.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"

namespace wy {

// A tower that broke on this hit was destroyed by its Explosion2 first and is not told.
void GateCue::on_collision_enter(const Collision& collision) {
  if (collision.other_object->tag() != names::tags::Hammer) return;
  ImpactFeedback::of(engine()).struck(object());
}

}  // namespace wy
