#include "match/in_match_screens.hpp"

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy {

void GameManager::Gameplaybuttons(const std::string& name) {
  if (name == "startok") start_match();
}

void GameManager::start_match() {
  Enmey.clear();
  for (SceneObject* rival : engine().find_all_with_tag(names::tags::Enemy)) Enmey.emplace_back(*rival);
  for (const Ref<SceneObject>& rival : Enmey)
    for (const auto& component : rival->components())
      if (auto* waiting = dynamic_cast<WaitsForMatchStart*>(component.get())) waiting->match_started();
  timebar->set_active(true);
  startpanel->set_active(false);
}

}  // namespace wy
