/*
 * Both handlers filter on the hammer's tag, find the rival by name and compare its score with the
 * player's. The side ahead wins: explode() switches the struck truck's object off, which is what
 * the match controller looks for when it respawns trucks, and then the tally and the feedback are
 * told. A hammer hit that wrecks nobody ends in struck().
 */
#include "destruction/wrecks.hpp"

#include "destruction/impact_feedback.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "truck/truck_control.hpp"

namespace wy {

void Enemyxplosion::on_collision_enter(const Collision& collision) {
  if (collision.other_object->tag() != names::tags::Hammer) return;
  const std::string& name = object().name();
  engine().log_line(name);
  scoremanager& manager = *scoremanager::_instance;
  for (int n = 0; n < 4; ++n) {
    // The lead must be strict: at 50 points each the loop runs out and the hit is only struck().
    if (name != names::objects::rival_truck[n] || manager.score <= manager.rival_score(n)) continue;
    manager.Addacore(kWreckPoints);
    Player::_instance->enmyimageon();
    Player::_instance->Enemydestroyimageon();
    explode();
    // The tally numbers rivals from 1, the feedback from 0.
    MatchTally::of(engine()).rival_wrecked(n + 1);
    ImpactFeedback::of(engine()).rival_wrecked(object(), n);
    return;
  }
  ImpactFeedback::of(engine()).struck(object());
}

void Playerexplosion::on_trigger_enter(Collider& other) {
  const SceneObject& hammer = other.object();
  if (hammer.tag() != names::tags::Hammer1) return;
  scoremanager& manager = *scoremanager::_instance;
  for (int n = 0; n < 4; ++n) {
    if (hammer.name() != names::objects::rival_hammer[n] || manager.score >= manager.rival_score(n)) continue;
    engine().log_line(kWreckedBy[n]);
    explode();
    MatchTally::of(engine()).player_wrecked(n + 1);
    ImpactFeedback::of(engine()).player_wrecked(object());
    return;
  }
  ImpactFeedback::of(engine()).struck(object());
}

}  // namespace wy
