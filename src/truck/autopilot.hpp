#pragma once

#include <array>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "truck/building_search.hpp"

namespace wy {

// The built-in driver: while enabled it steers the player's truck through the joystick values
// (and writes them only then: switched off, it lets go of a stick it held), as a player's thumb
// would. It hunts a rival it leads when one is near (a wreck pays more than a building), keeps
// away from rivals that lead it, and otherwise heads for the nearest building it can break (a
// large one only once its gate is open), across the whole city; it picks another target when
// the truck has made no headway for a while. It goes by what a player sees: where the trucks
// and buildings are, and the scores. For demo runs and scripted
// playtests; the scene adds it disabled next to the truck.
class Autopilot : public Component {
 public:
  Ref<SceneObject> truck;

  static constexpr double kRetargetSeconds = 0.5;
  static constexpr double kStuckSeconds = 1.5;
  static constexpr float kStuckDistance = 1.0f;  // less headway than this in kStuckSeconds is stuck
  static constexpr float kFullTurnDegrees = 45.0f;
  static constexpr float kSlowTurnDegrees = 60.0f;  // beyond this it slows down to turn
  static constexpr float kTurningSpeed = 0.4f;
  static constexpr float kHuntRadius = 45.0f;  // a led rival nearer than this is worth the chase
  static constexpr float kCloseIn = 6.0f;      // nearer than this it slows so the swing lands
  static constexpr float kCloseInSpeed = 0.5f;
  static constexpr float kDangerRadius = 14.0f;  // a leading rival nearer than this is fled
  static constexpr double kHuntSeconds = 8.0;    // a chase that wrecks nothing in this long is dropped
  static constexpr double kSpareSeconds = 20.0;  // and that rival left alone for this long

  // Switches every built-in driver of the scene; false when it has none.
  static bool switch_all(Engine& engine, bool on);

  void update() override;
  void enabled_changed() override;

  // The stick deflection that heads a truck facing forward toward direction (both in the
  // ground plane); exposed for tests.
  static glm::vec2 steer(const glm::vec3& forward, const glm::vec3& direction);
  // The way to go from here toward target (none: straight on along forward), bent away from
  // each danger nearer than kDangerRadius, the more the nearer; in the ground plane.
  static glm::vec3 heading(const glm::vec3& here, const glm::vec3& forward, const glm::vec3* target,
                           const std::vector<glm::vec3>& dangers);

 private:
  struct Rivals {
    std::vector<SceneObject*> led;   // the player's truck leads these: it may wreck them
    std::vector<glm::vec3> dangers;  // where the rivals that lead the player's truck are
  };
  const Rivals& look_at_rivals();
  void choose_target(const Rivals& rivals);
  SceneObject* nearest_led_rival(const Rivals& rivals) const;
  SceneObject* building_target();
  void check_headway(const Rivals& rivals);

  struct Spared {
    const SceneObject* rival;
    double until;
  };

  Ref<SceneObject> target_;
  bool hunting_ = false;
  double hunt_began_ = 0.0;
  std::vector<Spared> spared_;
  std::array<int, 4> wrecks_seen_{};  // each rival's wrecks by the player, as last seen
  double next_retarget_ = 0.0;
  double progress_since_ = 0.0;
  glm::vec3 progress_from_{0.0f};
  bool avoid_nearest_ = false;
  bool holds_stick_ = false;  // it has steered since it was switched on
  // Kept from frame to frame, so looking around allocates nothing once they have grown.
  Rivals rivals_;
  std::vector<SceneObject*> buildings_;
  BuildingSearch search_;
};

}  // namespace wy
