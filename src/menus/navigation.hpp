#pragma once

#include "platform/core/scene_object.hpp"

namespace wy {

// The navigation buttons of the screens outside the menu: LoadLevel goes back to the menu
// (after a ready interstitial), LoadLevel1 to the truck selection and Quit, despite its
// name, to the weapon selection.
class LevelLoad : public Component {
 public:
  void LoadLevel();
  void LoadLevel1();
  void Quit();
};

// The in-app purchase panel's own buttons: close it, or watch a rewarded video for points.
class Managing : public Component {
 public:
  Ref<SceneObject> inapppanel;

  void cross() { inapppanel->set_active(false); }
  void Watchvideo();
};

// Closes Panel and opens the in-app purchase panel (the shop's "not enough points" panel).
class Ok : public Component {
 public:
  Ref<SceneObject> InApppanelon;
  Ref<SceneObject> Panel;

  void Off() {
    Panel->set_active(false);
    InApppanelon->set_active(true);
  }
};

}  // namespace wy
