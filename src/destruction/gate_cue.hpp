#pragma once

#include <memory>
#include <string>

#include "platform/core/scene_object.hpp"
#include "platform/mesh/material.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// The match screen's cue for a tower that will not break yet: shown with its text, it flashes
// for a moment and goes after seconds. Needs a Text on its object; the scene starts it hidden.
class GateCueLabel : public Component {
 public:
  float seconds = 1.5f;
  float flash_seconds = 0.3f;
  glm::vec4 colour{1.0f, 0.84f, 0.2f, 1.0f};
  glm::vec4 flash_colour{1.0f, 1.0f, 1.0f, 1.0f};

  void show(std::string text);
  void update() override;

 private:
  double shown_at_ = 0.0;
};

// A bright see-through copy of a tower's mesh over it that fades out and removes itself: the
// tower lighting up where the hammer met it.
class TowerFlash : public Component {
 public:
  float seconds = 0.3f;
  static constexpr const char* kName = "gateflash";

  // Lights the tower up (again, if it is already lit).
  static void light(SceneObject& tower);
  void update() override;

 private:
  std::shared_ptr<Material> material_;
  double lit_at_ = 0.0;
};

// On a tower, after its Explosion2: the player's hammer meeting the tower while it still stands
// clangs, and while the tower's gate is closed the tower flashes and label tells how many more
// points the player needs, so the player learns why nothing breaks. The tower's own rules are
// only read, never changed: no log, no count, no warning.
class GateCue : public Component {
 public:
  Ref<GateCueLabel> label;

  // "120 MORE POINTS TO BREAK TOWERS"
  static std::string text(int points_needed);

  void on_collision_enter(const Collision& collision) override;
};

}  // namespace wy
