/*
 * Drives the player's truck from the joystick, grows it in stages and shows timed pop-ups. Fixed
 * steps move it, while each frame pins its height and checks the score against the stage table.
 * Growths and pop-ups run as sequences that count themselves while they wait. Deactivation reads
 * those counts to finish what is still pending.
 */
#include "truck/truck_control.hpp"

#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "truck/hammer_attack.hpp"

namespace wy {

Ref<Player> Player::_instance;

void Player::start() {
  if (!_instance) _instance = *this;
  if (Animator* own = object().get<Animator>()) anim = *own;
}

void Player::fixed_update() {
  // Returning here also leaves the animator's parameters at their last values.
  if (TimeRequiredScript::islevelfailed) return;
  const float forward = Vval * moveSpeed;
  const float turn = HVal * RotateSpeed;
  object().translate({0.0f, 0.0f, forward});
  object().rotate({0.0f, turn, 0.0f});
  anim->set_float("Speed_f", forward);
  anim->set_float(kTurnParameter, turn);
  // Either amount at zero asks for Idle, so driving straight ahead does too.
  if (turn == 0.0f || forward == 0.0f) anim->play("Idle");
}

void Player::updatesfunction() {
  glm::vec3 position = object().position();
  position.y = kGroundHeight;
  object().set_position(position);
  growth_checks();
}

void Player::growth_checks() {
  const int score = scoremanager::_instance->score;
  for (int stage = 0; stage < 4; ++stage) {
    const GrowthStage& s = kStages[stage];
    // The flag lets a stage fire once. A score that jumps from 60 to 210 starts stages 0 and 1 in
    // the same frame.
    if (score < s.score || !(this->*s.flag)) continue;
    if (stage == 0) physicsoverlap1::_instace->attack = false;
    start_sequence((this->*s.sequence)());
    soudsize->play();
    this->*s.flag = false;
    sizeimage->set_active(true);
    MatchTally::of(engine()).growth_stage_reached(stage + 1);
  }
}

Sequence Player::grow(int stage) {
  ++growths_waiting_;
  // Kept as a maximum so that deactivation can apply the largest scale when several growths wait
  // together.
  if (stage > highest_stage_) highest_stage_ = stage;
  co_await wait_seconds(kGrowthDelay);
  --growths_waiting_;
  sizeimage->set_active(false);
  object().set_local_scale(kStages[stage].scale);
}

void Player::show(PopupKind kind) {
  const Popup& popup = kPopups[kind];
  (this->*popup.image)->set_active(true);
  start_sequence((this->*popup.switch_off)());
}

Sequence Player::switch_off(int kind) {
  ++popups_waiting_[kind];
  co_await wait_seconds(kPopupSeconds);
  --popups_waiting_[kind];
  (this->*kPopups[kind].image)->set_active(false);
}

void Player::deactivated() {
  // The truck comes back at the size it had earned, with nothing left on screen.
  if (growths_waiting_ > 0) {
    sizeimage->set_active(false);
    object().set_local_scale(kStages[highest_stage_].scale);
    growths_waiting_ = 0;
  }
  for (int kind = 0; kind < kPopupKinds; ++kind) {
    if (popups_waiting_[kind] == 0) continue;
    (this->*kPopups[kind].image)->set_active(false);
    // The ended sequences never reach their own decrement, so the count is cleared here.
    popups_waiting_[kind] = 0;
  }
}

void Player::scoreimageon() { show(kSmall); }
void Player::scoreimageonmediams() { show(kMedium); }
void Player::scoreimageonlarges() { show(kLarge); }
void Player::enmyimageon() { show(kWreckScore); }
void Player::Enemydestroyimageon() { show(kWreck); }

void Player::Hammerthrow() { physicsoverlap1::_instace->animator->play(names::animations::SwordAndShieldSlash); }

void Player::Collideron() {
  collider->set_enabled(true);
  collider2->set_enabled(true);
  collider3->set_enabled(true);
}

void Player::collideoff() {
  collider->set_enabled(false);
  collider2->set_enabled(false);
  collider3->set_enabled(false);
}

}  // namespace wy
