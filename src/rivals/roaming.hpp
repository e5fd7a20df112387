#pragma once

#include <glm/vec3.hpp>

#include "match/in_match_screens.hpp"
#include "platform/core/navigation_agent.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

// What sets the two roaming variants apart.
struct RoamingVariant {
  // While rival growth_rival's score (0 … 3; -1: none) is at least growth_score, the rival's
  // local scale is held at growth_scale, tested before the move every frame.
  int growth_rival;
  int growth_score;
  float growth_scale;
};

// A rival's wander through the arena. Every frame it drives the rival a fixed step straight at
// Target; every newtarget seconds it draws a new Target within ±100 units on x and z of where
// the rival stands, at the rival's own height, and turns the rival to face it. It never decides
// when to roam: the start button switches EnemyScript on, and the rival's attack logic switches
// it off and on again around a halt. A wrecked rival keeps timer and Target.
class RivalRoaming : public Component {
 public:
  float timer = 0.0f;
  float newtarget = 0.0f;
  float speed = 0.0f;  // a tuning value of the scene; the step is fixed and does not read it
  Ref<NavigationAgent> nav;
  glm::vec3 Target{0.0f};

  void start() override;
  void newtargets();

  static constexpr float kStep = 0.15f;  // per frame, never scaled by the frame time
  static constexpr float kTargetRange = 100.0f;
  // Summed float frame times fall a few millionths short of whole seconds (180 sixtieths add
  // up to 2.9999979): without this a 3 s interval would last 181 frames.
  static constexpr float kTimerTolerance = 1e-4f;

 protected:
  explicit RivalRoaming(const RoamingVariant& variant) : variant_(variant) {}
  void frame_step();

 private:
  void hold_growth();
  void drive();
  void count_time();

  RoamingVariant variant_;
};

// The rival roaming that the start button and the attack logic switch.
class EnemyScript : public RivalRoaming, public WaitsForMatchStart {
 public:
  static constexpr RoamingVariant kVariant{-1, 0, 1.0f};

  EnemyScript() : RivalRoaming(kVariant) {}
  void update() override { frame_step(); }
  void match_started() override { set_enabled(true); }
};

// Roaming that also grows the rival while rival 2 scores well. Nothing switches it; it needs
// the match controller's registered instance.
class EnemyScript1 : public RivalRoaming {
 public:
  static constexpr RoamingVariant kVariant{1, 100, 2.2f};

  EnemyScript1() : RivalRoaming(kVariant) {}
  void update() override { Updatesfunction(); }

 private:
  void Updatesfunction() { frame_step(); }
};

}  // namespace wy
