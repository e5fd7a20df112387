#include "match/in_match_screens.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "rivals/roaming.hpp"

namespace wy {

void GameManager::Gameplaybuttons(const std::string& name) {
  if (name == "startok") start_match();
}

void GameManager::start_match() {
  Enmey.clear();
  for (SceneObject* rival : engine().find_all_with_tag(names::tags::Enemy)) Enmey.emplace_back(*rival);
  // The rivals' off-screen indicators join here once they exist.
  for (const Ref<SceneObject>& rival : Enmey)
    if (auto* roaming = rival->get<EnemyScript>()) roaming->set_enabled(true);
  timebar->set_active(true);
  startpanel->set_active(false);
}

}  // namespace wy
