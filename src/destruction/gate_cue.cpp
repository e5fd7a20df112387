/*
 * Answers the player's hammer on a tower with a strike sound and, while the gate is closed, a
 * flash and the number of points still missing. GateCue reads the gate from the Explosion2 on its
 * own object, which must be there. TowerFlash and GateCueLabel then time themselves on the engine
 * clock: a spent flash shell is destroyed, while the label is only deactivated and can be shown
 * again.
 */
#include "destruction/gate_cue.hpp"

#include "destruction/buildings.hpp"
#include "destruction/impact_feedback.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"

namespace wy {
namespace {

// Colours above 1 wash the tower's own colours out toward white.
constexpr glm::vec4 kFlashTint{3.0f, 3.0f, 3.0f, 0.7f};
constexpr float kFlashGrowth = 1.02f;  // just outside the tower's faces

}  // namespace

void GateCueLabel::show(std::string text) {
  object().get<Text>()->text = std::move(text);
  shown_at_ = engine().time().time;
  object().set_active(true);
  update();
}

void GateCueLabel::update() {
  const double shown = engine().time().time - shown_at_;
  if (shown >= seconds) {
    object().set_active(false);
    return;
  }
  // Two blinks to white, then steady.
  const bool blink = shown < flash_seconds && static_cast<int>(shown / flash_seconds * 4.0) % 2 == 0;
  // flash_seconds is cut into four slices, the first and third in flash_colour: with 0.3 these run
  // from 0 to 0.075 and from 0.15 to 0.225 seconds.
  object().get<Text>()->colour = blink ? flash_colour : colour;
}

void TowerFlash::light(SceneObject& tower) {
  for (SceneObject* child : tower.children()) {
    // A shell still fading is restarted rather than doubled; one already marked destroyed is
    // passed over so that a new shell is made.
    if (child->name() != kName || child->destroyed()) continue;
    child->get<TowerFlash>()->lit_at_ = tower.engine().time().time;
    return;
  }
  const MeshRenderer* own = tower.get<MeshRenderer>();
  if (own == nullptr) return;
  SceneObject& shell = tower.engine().create(kName, &tower);
  shell.set_local_scale(kFlashGrowth);
  auto& flash = shell.add<TowerFlash>();
  // Each shell has a material of its own, so fading one leaves the flashes on other towers alone.
  flash.material_ = std::make_shared<Material>(Material{"gate flash", kFlashTint, true});
  flash.lit_at_ = tower.engine().time().time;
  auto& renderer = shell.add<MeshRenderer>();
  renderer.mesh = own->mesh;
  renderer.material = flash.material_;
}

void TowerFlash::update() {
  const float lit = static_cast<float>(engine().time().time - lit_at_);
  if (lit >= seconds) {
    engine().destroy(object());
    return;
  }
  // Halfway, 0.15 of 0.3 seconds in, the alpha is 0.7 * 0.5 = 0.35.
  material_->colour.w = kFlashTint.w * (1.0f - lit / seconds);
}

std::string GateCue::text(int points_needed) { return std::to_string(points_needed) + " MORE POINTS TO BREAK TOWERS"; }

// A tower that broke on this hit was destroyed by its Explosion2 first and is not told.
void GateCue::on_collision_enter(const Collision& collision) {
  if (collision.other_object->tag() != names::tags::Hammer) return;
  ImpactFeedback::of(engine()).struck(object());
  if (!object().get<Explosion2>()->gate_closed()) return;
  // With 180 points this is 300 - 180 = 120.
  const int needed = Explosion2::kGateScore - scoremanager::_instance->score;
  if (needed <= 0) return;  // the gate opens this frame
  TowerFlash::light(object());
  if (label) label->show(text(needed));
}

}  // namespace wy
