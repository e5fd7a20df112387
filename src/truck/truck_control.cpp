#include "truck/truck_control.hpp"

#include "match/countdown.hpp"

namespace wy {

Ref<Player> Player::_instance;

void Player::start() {
  if (!_instance) _instance = *this;
  if (Animator* own = object().get<Animator>()) anim = *own;
}

void Player::fixed_update() {
  if (TimeRequiredScript::islevelfailed) return;
  const float forward = Vval * moveSpeed;
  const float turn = HVal * RotateSpeed;
  object().translate({0.0f, 0.0f, forward});
  object().rotate({0.0f, turn, 0.0f});
  anim->set_float("Speed_f", forward);
  anim->set_float(kTurnParameter, turn);
  if (turn == 0.0f || forward == 0.0f) anim->play("Idle");
}

void Player::updatesfunction() {
  glm::vec3 position = object().position();
  position.y = kGroundHeight;
  object().set_position(position);
}

}  // namespace wy
