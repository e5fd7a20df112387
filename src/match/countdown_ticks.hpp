#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

// Ticks once for each step of the respawn countdown: whenever one of the match controller's
// three countdown images comes on screen, in the frame it does.
class CountdownTicks : public Component {
 public:
  Ref<SceneObject> time1;
  Ref<SceneObject> time2;
  Ref<SceneObject> time3;
  Ref<AudioSource> ticksound;

  void late_update() override;

 private:
  bool shown_[3] = {};
};

}  // namespace wy
