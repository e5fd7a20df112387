/*
 * Runs a state machine whose states play clips. Each advance() moves the time, writes the pose,
 * fires the events passed and then considers a change of state; every change goes through enter(),
 * which resets the clock and the part bindings. Event operations may call play() in the middle of
 * a step, so fire_events() reports whether the step may go on. The controller is shared and read
 * only, while parameters, time and bindings belong to the animator.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.hpp"
#include "platform/core/engine.hpp"

namespace wy {
namespace {
// Clip times are summed frame times in float: an event or an end that a step reaches within
// this counts as reached, so an event at 0.5 s fires on frame 30, not 31.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  // A copy, so set_float() on one animator does not affect others that share the controller.
  parameters_ = controller_->parameters;
  // Room for the largest clip's parts, so entering a state later allocates nothing.
  std::size_t most_parts = 0;
  for (const AnimationState& state : controller_->states)
    if (state.clip) most_parts = std::max(most_parts, state.clip->parts.size());
  parts_.reserve(most_parts);
  if (!controller_->states.empty()) enter(controller_->states.front());
}

void Animator::created() { engine().system<AnimationSystem>().add(*this); }

const std::string& Animator::state() const {
  static const std::string none;
  return state_ != nullptr ? state_->name : none;
}

void Animator::play(std::string_view name) {
  const AnimationState* state = controller_->find(name);
  if (state == nullptr) {
    engine().log_line("Animator on " + object().name() + " has no state '" + std::string(name) + "'");
    return;
  }
  // A finished state passes this test and is entered again, which restarts its clip.
  if (state == state_ && !finished_) return;
  enter(*state);
}

void Animator::set_float(std::string_view parameter, float value) {
  for (auto& [name, current] : parameters_)
    if (name == parameter) {
      current = value;
      return;
    }
  parameters_.emplace_back(std::string(parameter), value);
}

float Animator::get_float(std::string_view parameter) const {
  for (const auto& [name, value] : parameters_)
    if (name == parameter) return value;
  return 0.0f;
}

void Animator::bind_event(std::string event, std::function<void()> operation) {
  bindings_.emplace_back(std::move(event), std::move(operation));
}

// Writes no pose itself: the parts keep their last pose until the next step, which adds its frame
// time before sampling.
void Animator::enter(const AnimationState& state) {
  state_ = &state;
  time_ = 0.0f;
  entered_ = true;
  finished_ = false;
  // Comparing state pointers would miss an operation that leaves a state and comes back to it; a
  // count does not.
  ++entries_;
  parts_.assign(state.clip ? state.clip->parts.size() : 0, BoundPart{});
}

float Animator::speed() const {
  // A speed parameter that was never set reads as 0, which holds the clip still.
  const float factor = state_->speed_parameter.empty() ? 1.0f : get_float(state_->speed_parameter);
  return state_->speed * factor;
}

void Animator::advance(float dt) {
  if (state_ == nullptr) return;
  const AnimationClip* clip = state_->clip.get();
  const bool at_start = entered_;
  // Cleared before events run, so that an enter() made by an operation can set it again for the
  // new state's first step.
  entered_ = false;
  bool ended = false;
  if (clip != nullptr && !finished_) {
    const float from = time_;
    time_ += dt * speed();
    bool still_here = true;
    // A wrapping step fires events in two parts. With length 1, time 0.9 and a step of 0.2, it
    // covers 0.9 to 1, wraps to 0.1, poses, then covers 0 to 0.1 with the start included.
    if (clip->loop && clip->length > 0.0f && time_ >= clip->length - kTimeTolerance) {
      still_here = fire_events(from, clip->length, at_start);
      // If an operation entered another state, time_ is already 0 and stays 0 here.
      time_ = std::fmod(time_, clip->length);
      if (time_ > clip->length - kTimeTolerance) time_ = 0.0f;
      if (still_here) {
        apply_pose();
        still_here = fire_events(0.0f, time_, true);
      }
    } else {
      if (!clip->loop && time_ >= clip->length - kTimeTolerance) {
        time_ = clip->length;
        ended = true;
      }
      // The pose comes before the events, so operations see the parts where the clip has put them.
      apply_pose();
      still_here = fire_events(from, time_, at_start);
    }
    if (!still_here) return;
  }
  if (ended) {
    if (const AnimationState* next = controller_->find(state_->next)) {
      // Returning here leaves the new state's transitions untested until its own first step.
      enter(*next);
      return;
    }
    finished_ = true;
  }
  // Also reached by finished states and states without a clip, so a parameter can still move them
  // on.
  if (const AnimationState* target = transition_target()) enter(*target);
}

void Animator::apply_pose() {
  const AnimationClip& clip = *state_->clip;
  for (std::size_t i = 0; i < clip.parts.size(); ++i) {
    const PartCurves& curves = clip.parts[i];
    BoundPart& bound = parts_[i];
    if (!bound.looked_up) {
      // Marked even when the search fails, so a missing part is searched for once per state entry
      // and not every frame.
      bound.looked_up = true;
      if (SceneObject* part = find_part(object(), curves.part)) bound.object = *part;
    }
    SceneObject* part = bound.object.get();
    if (part == nullptr) continue;
    if (!curves.position.empty()) part->set_local_position(sample(curves.position, time_));
    if (!curves.rotation.empty()) part->set_local_rotation(sample(curves.rotation, time_));
    if (!curves.scale.empty()) part->set_local_scale(sample(curves.scale, time_));
  }
}

bool Animator::fire_events(float from, float to, bool at_start) {
  const std::uint64_t entry = entries_;
  for (const ClipEvent& event : state_->clip->events) {
    // The tolerance on both ends prevents double firing: a step ending at 0.499995 fires an event
    // at 0.5, and the next step skips it because 0.5 is not beyond 0.499995 plus the tolerance.
    const bool after_from = at_start ? event.time >= from - kTimeTolerance : event.time > from + kTimeTolerance;
    if (!after_from || event.time > to + kTimeTolerance) continue;
    for (const auto& [name, operation] : bindings_) {
      if (name != event.name) continue;
      operation();
      // Stop at once, since state_ may now point to a different clip than the one being walked.
      if (entries_ != entry || !live()) return false;
    }
  }
  return true;
}

const AnimationState* Animator::transition_target() const {
  for (const ParameterTransition& t : state_->transitions) {
    const float value = get_float(t.parameter);
    if (t.above ? value > t.threshold : value < t.threshold) {
      const AnimationState* target = controller_->find(t.to);
      // A transition to the current or an unknown state is passed over, and later ones still get
      // their chance.
      if (target != nullptr && target != state_) return target;
    }
  }
  return nullptr;
}

}  // namespace wy
