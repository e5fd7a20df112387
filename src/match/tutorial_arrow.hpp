#pragma once

#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

// A guide arrow in the world that turns, about the vertical only, toward the current checkpoint
// of a guided first match. The scene sets the checkpoint flags; nothing in the game moves them
// on, so the arrow faces the target the scene chose for as long as the match lasts.
class Level1st_Arrow : public Component {
 public:
  Ref<SceneObject> target1;
  Ref<SceneObject> target2;
  Ref<SceneObject> target3;
  Ref<SceneObject> target4;
  Ref<SceneObject> target5;
  bool Checkpoint1Status = false;
  bool Checkpoint2Status = false;
  bool Checkpoint3Status = false;
  bool Checkpoint4Status = false;
  bool Checkpoint5Status = false;
  bool Checkpoint6Status = false;
  bool Checkpoint7Status = false;
  bool Checkpoint8Status = false;
  bool Checkpoint9Status = false;
  bool Checkpoint10Status = true;

  void update() override;

  // The target the flags and the stored progress choose now, or nullptr for none.
  SceneObject* current_target() const;
};

}  // namespace wy
