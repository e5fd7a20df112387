#pragma once

#include "platform/core/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// The match clock: counts the match time down, shows it as m:ss one frame behind, and when
// the truncated time goes negative raises the process-wide match-over flag, shows the
// match-over object and pauses all audio. The audio pause it raises lasts until the arena is
// left or reloaded (then it is released, unless the player's own sound switch holds it).
class TimeRequiredScript : public Component {
 public:
  static bool islevelfailed;
  Ref<Text> timerLabel;
  Ref<SceneObject> levelfailedtext;
  float time = 470.0f;

  void start() override { islevelfailed = false; }
  void update() override;
  void on_destroy() override;

  // "{0:0}:{1:00}"
  static std::string format_clock(int minutes, int seconds);

 private:
  void end_match();

  int minutes = 0;
  int seconds = 0;
  int time2 = 0;
  int shown_minutes = -1;  // what timerLabel shows
  int shown_seconds = -1;
};

}  // namespace wy
