#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_list.hpp"

namespace wy::test {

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
