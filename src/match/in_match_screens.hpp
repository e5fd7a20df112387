#pragma once

#include <string>
#include <vector>

#include "platform/core/scene_object.hpp"

namespace wy {

// What waits, switched off, for the start button on each rival in play (its roaming; later its
// off-screen indicator). Declared here so the match layer starts the rivals without knowing them.
class WaitsForMatchStart {
 public:
  virtual void match_started() = 0;

 protected:
  ~WaitsForMatchStart() = default;
};

// The panels and buttons around a match. Every in-match button calls Gameplaybuttons with its
// own name, compared exactly. So far it handles the start button, "startok": it starts what
// waits for it on every rival in play, shows the time bar and hides the start panel. The scene
// sets timebar and startpanel and keeps each rival's EnemyScript off until then.
class GameManager : public Component {
 public:
  std::vector<Ref<SceneObject>> Enmey;
  Ref<SceneObject> timebar;
  Ref<SceneObject> startpanel;

  void Gameplaybuttons(const std::string& name);

 private:
  void start_match();
};

}  // namespace wy
