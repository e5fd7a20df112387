#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animator_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace wy {

// Plays the states of a controller on its object's parts. The scene's animation system steps
// it once a frame, after the due timed sequences: the state's time advances by the frame time
// times its speed, the clip's pose is written to the parts, the events passed over run their
// bound operations, then an ended clip or a parameter moves the machine to its next state.
// It stands still while the engine is paused or the animator is not live.
class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Enters the named state from its start, unless it is the state already playing: a request
  // repeated every frame lets the clip run on. A clip that does not loop and has no next
  // state stops playing at its end, so a later request starts it again.
  void play(std::string_view state);
  void set_float(std::string_view parameter, float value);
  float get_float(std::string_view parameter) const;

  // Runs the operation whenever a clip of this animator passes an event of that name.
  void bind_event(std::string event, std::function<void()> operation);

  const std::string& state() const;
  float state_time() const { return time_; }   // seconds since the state was entered, times its speed
  bool playing() const { return !finished_; }  // false once a clip without loop or next has ended

  void created() override;
  void rejoin_systems() override { created(); }
  // One animation step of dt seconds; the animation system calls it.
  void advance(float dt);

 private:
  struct BoundPart {
    Ref<SceneObject> object;
    bool looked_up = false;
  };

  void enter(const AnimationState& state);
  float speed() const;
  void apply_pose();
  // Runs events with from < time <= to (from itself included when at_start); false when an
  // operation changed the state or took the animator out of play.
  bool fire_events(float from, float to, bool at_start);
  const AnimationState* transition_target() const;

  std::shared_ptr<const AnimatorController> controller_;
  const AnimationState* state_ = nullptr;
  float time_ = 0.0f;
  bool entered_ = true;  // no step has run in this state yet
  bool finished_ = false;
  std::uint64_t entries_ = 0;  // counts state entries, so an event operation's play() is seen
  std::vector<std::pair<std::string, float>> parameters_;
  std::vector<std::pair<std::string, std::function<void()>>> bindings_;
  std::vector<BoundPart> parts_;  // one per part of the current clip
};

}  // namespace wy
