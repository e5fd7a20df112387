#pragma once

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/joystick.hpp"

namespace wy {

// The joystick's deflection, shared by the whole process (see JoystickValues).
inline float& HVal = joystick_values().horizontal;
inline float& Vval = joystick_values().vertical;

// The player's truck. Each physics step it drives by the joystick: forward by Vval × moveSpeed
// along its heading and a turn of HVal × RotateSpeed degrees (both per step, not per second),
// until the match is over. Every frame its height is pinned to the ground, then it grows when
// the player's score passes a stage: sound, banner, and 0.3 s later the stage's scale. The
// breakable buildings and wrecks show their score pop-ups through it, 0.8 s each. On its first
// frame it registers itself and takes the drive animator on its own object, which the scene
// must give it (states "Idle", parameters "Speed_f" and "Turn_f"). The scene starts the banner
// and the pop-ups inactive; it needs the match controller and the registered physicsoverlap1.
class Player : public Component {
 public:
  float moveSpeed = 0.0f;
  float RotateSpeed = 0.0f;
  Ref<SceneObject> sizeimage;
  Ref<AudioSource> soudsize;
  Ref<SceneObject> Destroyimage;
  Ref<SceneObject> scoreimage1;
  Ref<SceneObject> scoreimage;
  Ref<SceneObject> scoreimagemediam;
  Ref<SceneObject> scoreimagelarge;
  // The hammer's colliders, switched by the swing's clip events.
  Ref<Collider> collider;
  Ref<Collider> collider2;
  Ref<Collider> collider3;
  bool sizesoud = true;
  bool sizesoud1 = true;
  bool sizesoud2 = true;
  bool sizesoud3 = true;
  static Ref<Player> _instance;
  Ref<Animator> anim;

  static constexpr float kGroundHeight = 0.04f;
  // "Speed_f" gets the forward amount; the turn amount goes to this second parameter.
  static constexpr const char* kTurnParameter = "Turn_f";

  static constexpr double kGrowthDelay = 0.3;
  static constexpr double kPopupSeconds = 0.8;

  void start() override;
  void fixed_update() override;
  void update() override { updatesfunction(); }
  void updatesfunction();
  // A wreck ends the waiting growth and pop-up sequences: finish what they would have done.
  void deactivated() override;

  // Plays the plain swing on the hammer arm's state machine (the registered swing's animator:
  // the drive machine asks for "Idle" every step and would cut a swing there short).
  void Hammerthrow();
  void Collideron();
  void collideoff();

  void scoreimageon();
  void scoreimageonmediams();
  void scoreimageonlarges();
  void enmyimageon();
  void Enemydestroyimageon();

 private:
  enum PopupKind { kSmall, kMedium, kLarge, kWreckScore, kWreck, kPopupKinds };

  void growth_checks();
  Sequence grow(int stage);
  Sequence szeincrease() { return grow(0); }
  Sequence szeincrease1() { return grow(1); }
  Sequence szeincrease2() { return grow(2); }
  Sequence szeincrease3() { return grow(3); }

  void show(PopupKind kind);
  Sequence switch_off(int kind);
  Sequence scoreimageoff() { return switch_off(kSmall); }
  Sequence mediamscoreimageoff() { return switch_off(kMedium); }
  Sequence largecoreimageoff() { return switch_off(kLarge); }
  Sequence enemyscoreimageoff() { return switch_off(kWreckScore); }
  Sequence Enemydestroyimageoff() { return switch_off(kWreck); }

  struct GrowthStage {
    int score;
    bool Player::*flag;
    Sequence (Player::*sequence)();
    float scale;
  };
  static constexpr GrowthStage kStages[4] = {
      {70, &Player::sizesoud, &Player::szeincrease, 2.0f},
      {200, &Player::sizesoud1, &Player::szeincrease1, 3.0f},
      {400, &Player::sizesoud2, &Player::szeincrease2, 4.0f},
      {600, &Player::sizesoud3, &Player::szeincrease3, 4.8f},
  };
  struct Popup {
    Ref<SceneObject> Player::*image;
    Sequence (Player::*switch_off)();
  };
  static constexpr Popup kPopups[kPopupKinds] = {
      {&Player::scoreimage, &Player::scoreimageoff},          {&Player::scoreimagemediam, &Player::mediamscoreimageoff},
      {&Player::scoreimagelarge, &Player::largecoreimageoff}, {&Player::scoreimage1, &Player::enemyscoreimageoff},
      {&Player::Destroyimage, &Player::Enemydestroyimageoff},
  };

  // What the waiting sequences still owe, for a wreck to settle.
  int growths_waiting_ = 0;
  int highest_stage_ = -1;
  int popups_waiting_[kPopupKinds] = {};
};

}  // namespace wy
