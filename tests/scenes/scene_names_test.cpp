// Scripts and scenes find objects by name, so no scene of the build gives two objects one name.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "scenes/process_state.hpp"
#include "scenes/scene_list.hpp"

namespace wy {
namespace {

TEST(SceneNames, EveryObjectOfEveryBuiltSceneHasANameOfItsOwn) {
  for (const SceneEntry& scene : scenes::build_list()) {
    scenes::reset_process_state();
    Engine engine{scenes::build_list()};
    engine.load_scene_now(scene.name);
    engine.run_frame();
    std::map<std::string, int> count;
    for (const auto& object : engine.objects())
      if (!object->destroyed()) ++count[object->name()];
    for (const auto& [name, n] : count) EXPECT_EQ(n, 1) << scene.name << ": " << n << " objects named " << name;
  }
}

}  // namespace
}  // namespace wy
