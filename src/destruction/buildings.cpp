/*
 * Turns hammer collisions into building breaks. The hammer's tag picks the path: the player's goes
 * through player_hammer_hit, which a kind may hold back, into player_break, while the rivals' goes
 * straight to rival_break. Both run breaking_step and then destroy the object, but only
 * player_break vibrates, tallies the break and may pay points. The kinds differ through their
 * BuildingRules, and large ones add a score gate and a hit count.
 */
#include "destruction/buildings.hpp"

#include "destruction/building_kind.hpp"
#include "destruction/impact_feedback.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/effects/mesh_exploder.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/services/device.hpp"
#include "truck/truck_control.hpp"

namespace wy {
namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};

}  // namespace

const BuildingRules Explosion::kRules{{Primitive::Cube, kWhite}, 10, &Player::scoreimageon, true, true};
const BuildingRules Explosion1::kRules{{Primitive::Capsule, kRed}, 20, &Player::scoreimageonmediams, false, false};
const BuildingRules Explosion2::kRules{{Primitive::Cube, kYellow}, 30, &Player::scoreimageonlarges, false, false};

int Explosion2::count1 = 0;

void BreakableBuilding::on_collision_enter(const Collision& collision) {
  const std::string& tag = collision.other_object->tag();
  if (tag == names::tags::Hammer)
    player_hammer_hit();
  else if (tag == names::tags::Hammer1)
    rival_break();
}

// The break is tallied in every scene, but a small house pops up and pays only in "Demo". The
// effect runs either before or after the vibration, never both, and the object is destroyed last
// because the effect and the tally are still handed it.
void BreakableBuilding::player_break() {
  if (rules_.effect_before_vibration) breaking_step();
  vibrate();
  hide_warnings();
  const bool credited = !rules_.credits_in_demo_only || engine().active_scene_name() == names::scenes::Demo;
  if (credited) (*Player::_instance.*rules_.popup)();
  if (!rules_.effect_before_vibration) breaking_step();
  if (credited) scoremanager::_instance->Addacore(rules_.points);
  MatchTally::of(engine()).building_broken(object(), building_kind(object()), MatchTally::kPlayer);
  engine().destroy(object());
}

void BreakableBuilding::rival_break() {
  breaking_step();
  engine().destroy(object());
}

// The building's mesh flies apart as an effect object of its own; the building is left as it is.
void BreakableBuilding::breaking_step() {
  object().add<RigidBody>();
  auto& exploder = object().add<MeshExploder>();
  exploder.gravity = true;
  exploder.explode();
  ImpactFeedback::of(engine()).building_broke(object());
}

void BreakableBuilding::vibrate() {
  // Only a stored 1 turns the vibration off; any other number leaves it on.
  if (engine().settings().get_int(names::keys::vibration) != 1) device().vibrate();
}

void WarnedBuilding::show_warnings() {
  for (Ref<SceneObject>* image : {&warningimage1, &warningimage2, &warningimage3, &warningimage4})
    (*image)->set_active(true);
}

void WarnedBuilding::hide_warnings() {
  for (Ref<SceneObject>* image : {&warningimage1, &warningimage2, &warningimage3, &warningimage4})
    (*image)->set_active(false);
}

Sequence WarnedBuilding::off() {
  co_await wait_seconds(kWarningSeconds);
  hide_warnings();
}

void Explosion2::update() {
  // explodes is true while the gate is closed; the first update that sees 300 points clears it for
  // good.
  if (scoremanager::_instance->score >= kGateScore) explodes = false;
}

// A hit while the gate is closed does nothing at all: no log, no count, no warning.
void Explosion2::player_hammer_hit() {
  if (explodes) return;
  engine().log_line("Buildingcollide");
  // Counting from 0, three hits warn and the fourth breaks, even if they landed on different
  // towers; the reset then starts the count afresh.
  ++count1;
  if (count1 < kBreakingHit) {
    show_warnings();
    start_sequence(off());
  } else if (count1 == kBreakingHit) {
    player_break();
    count1 = 0;
  }
}

}  // namespace wy
