#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "menus/selection.hpp"
#include "menus/unlocks.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {

// The truck and weapon a player chose on the selection screens, as the holders carry them into
// the next match (0: nothing chosen since launch).
struct Carried {
  int truck;
  int weapon;
};
// Carries them, with every truck bought, so the spawners play them as chosen.
inline void carry_into_match(Engine& engine, Carried carried) {
  for (const Unlockable& u : kUnlockables) engine.settings().set_int(u.key, u.unlocked_value);
  DataHandler::carSel = carried.truck;
  DataHandler1::carSel = carried.weapon;
}
// What the player drives once the spawners have run.
inline SceneObject& player_truck() { return *scoremanager::_instance->player; }

// The real arena "Demo", loaded in a fresh process state and run one frame.
class DemoArena : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load_scene_now(names::scenes::Demo);
    engine.run_frame();
  }

  // The first object of that name; a missing one fails the test at once.
  SceneObject& object(const char* name) {
    SceneObject* found = engine.find(name);
    if (found == nullptr) throw std::runtime_error(std::string("no object ") + name);
    return *found;
  }

  Engine engine{scenes::build_list()};
};

}  // namespace wy::test
