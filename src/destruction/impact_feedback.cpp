/*
 * Gives breaks, strikes and wrecks their sound, camera shake, dust and banner. Callers report an
 * event with the object it happened to, and its position places the sound and the shake. The
 * sounds, shake, banner and dust are each optional: one that is not set is skipped and the rest
 * still happen.
 */
#include "destruction/impact_feedback.hpp"

#include <cctype>

#include "destruction/building_kind.hpp"
#include "destruction/dust_cloud.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy {

ImpactFeedback& ImpactFeedback::of(Engine& engine) { return engine.system<ImpactFeedback>(); }

void ImpactFeedback::building_broke(const SceneObject& building) {
  const BuildingKind kind = building_kind(building);
  play_at(kind == BuildingKind::Large ? towersound : crumblesound, building);
  // Anything neither large nor medium gets the house's shake, Other included.
  shake_at(building, kind == BuildingKind::Large    ? kTowerShake
                     : kind == BuildingKind::Medium ? kShopShake
                                                    : kHouseShake);
  if (dust) DustCloud::raise(engine_, building);
}

void ImpactFeedback::struck(const SceneObject& target) { play_at(hitsound, target); }

void ImpactFeedback::rival_wrecked(const SceneObject& rival, int n) {
  play_at(wrecksound, rival);
  shake_at(rival, kRivalWreckShake);
  if (!wreckbanner) return;
  // n counts rivals from 0. A name that is missing or not stored as a string becomes an empty
  // view, which makes the banner use the number instead.
  const StoredSettings::Value* name = engine_.settings().find(names::keys::rival_name[n]);
  const std::string* text = name != nullptr ? std::get_if<std::string>(name) : nullptr;
  write_wrecked_banner(wreckbanner->text, text != nullptr ? *text : std::string_view(), n);
}

void ImpactFeedback::player_wrecked(const SceneObject& truck) {
  play_at(wrecksound, truck);
  shake_at(truck, kPlayerWreckShake);
}

std::string ImpactFeedback::wrecked_banner(std::string_view name, int n) {
  std::string text;
  write_wrecked_banner(text, name, n);
  return text;
}

void ImpactFeedback::write_wrecked_banner(std::string& text, std::string_view name, int n) {
  text = "YOU WRECKED ";
  // With n = 0 and no name the banner reads "YOU WRECKED RIVAL 1".
  if (name.empty()) {
    text += "RIVAL ";
    text += std::to_string(n + 1);
    return;
  }
  // toupper is undefined for negative values other than EOF, so a char that may be signed goes
  // through unsigned char first.
  for (const char c : name) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void ImpactFeedback::shake_at(const SceneObject& where, float strength) {
  if (shake) shake->kick_at(where.position(), strength);
}

void ImpactFeedback::play_at(Ref<AudioSource>& sound, const SceneObject& where) {
  if (!sound) return;
  // One source serves every event with its sound, so it is moved to the new place before it plays.
  sound->object().set_position(where.position());
  sound->play();
}

}  // namespace wy
