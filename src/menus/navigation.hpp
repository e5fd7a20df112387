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

// A panel's own open and close buttons where no operation above fits: the balance's button that
// opens the purchase panel, the "OK" that closes the shop's result panels.
class PanelSwitch : public Component {
 public:
  Ref<SceneObject> panel;

  void Open() { panel->set_active(true); }
  void Close() { panel->set_active(false); }
};

}  // namespace wy
