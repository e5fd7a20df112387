#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wy {

class Engine;

// One entry of the build's scene list; the position in the list is the scene's index.
struct SceneEntry {
  std::string name;
  std::function<void(Engine&)> build;  // creates the scene's objects in start order
};

using SceneList = std::vector<SceneEntry>;

}  // namespace wy
