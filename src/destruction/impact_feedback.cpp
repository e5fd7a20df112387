#include "destruction/impact_feedback.hpp"

#include "destruction/building_kind.hpp"
#include "platform/core/engine.hpp"

namespace wy {

ImpactFeedback& ImpactFeedback::of(Engine& engine) { return engine.system<ImpactFeedback>(); }

void ImpactFeedback::building_broke(const SceneObject& building) {
  play_at(building_kind(building) == BuildingKind::Large ? towersound : crumblesound, building);
}

void ImpactFeedback::struck(const SceneObject& target) { play_at(hitsound, target); }

void ImpactFeedback::rival_wrecked(const SceneObject& rival, int /*n*/) { play_at(wrecksound, rival); }

void ImpactFeedback::player_wrecked(const SceneObject& truck) { play_at(wrecksound, truck); }

void ImpactFeedback::play_at(Ref<AudioSource>& sound, const SceneObject& where) {
  if (!sound) return;
  sound->object().set_position(where.position());
  sound->play();
}

}  // namespace wy
