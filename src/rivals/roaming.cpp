/*
 * Steers a rival: each frame applies growth, moves one step toward Target, then counts time.
 * Because the move precedes the timer, a newly drawn Target is first driven at on the next frame.
 */
#include "rivals/roaming.hpp"

#include "match/match_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace wy {

void RivalRoaming::start() {
  if (NavigationAgent* agent = object().get<NavigationAgent>()) nav = *agent;
}

void RivalRoaming::frame_step() {
  hold_growth();
  drive();
  count_time();
}

void RivalRoaming::hold_growth() {
  // Returning here keeps a variant without growth from touching the match controller's instance.
  if (variant_.growth_rival < 0) return;
  if (scoremanager::_instance->rival_score(variant_.growth_rival) >= variant_.growth_score)
    object().set_local_scale(variant_.growth_scale);
}

void RivalRoaming::drive() { object().set_position(move_towards(object().position(), Target, kStep)); }

void RivalRoaming::count_time() {
  timer += engine().time().delta_time;
  if (timer + kTimerTolerance >= newtarget) {
    newtargets();
    timer = 0.0f;
  }
}

void RivalRoaming::newtargets() {
  const glm::vec3 p = object().position();
  Random& random = engine().random();
  // Standing at x = 40, the rival draws between -60 and 140.
  const float x = random.range(p.x - kTargetRange, p.x + kTargetRange);
  const float z = random.range(p.z - kTargetRange, p.z + kTargetRange);
  Target = glm::vec3(x, p.y, z);
  object().look_at(Target);
}

}  // namespace wy
