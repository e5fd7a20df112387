#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wy {
class Engine;
class SceneObject;
}  // namespace wy

namespace wy::soak {

// What must hold after every frame of any play, whatever was pressed or typed: finite
// transforms, trucks inside the arena's walls and on the ground, match scores that never fall
// within a match, stored values of their kinds, and nothing of a scene left once the next one
// is loaded. check() returns the first broken rule, or an empty string.
class FrameInvariants {
 public:
  std::string check(Engine& engine);

  long long scene_loads() const { return loads_; }

 private:
  std::string check_objects(Engine& engine);
  std::string check_scores(Engine& engine);
  std::string check_settings(Engine& engine);
  bool note_scene(Engine& engine);  // true when a new scene was loaded

  // The scene being played: its first object lives as long as it does.
  std::weak_ptr<SceneObject> sentinel_;
  std::vector<std::weak_ptr<SceneObject>> scene_objects_;  // of the scene being played
  std::vector<std::weak_ptr<SceneObject>> left_behind_;    // of the scene just unloaded
  std::string left_scene_;
  std::vector<int> scores_;
  std::unordered_map<const SceneObject*, float> heights_;  // each truck's height in this scene
  long long loads_ = 0;
};

// Heap bytes in use now (the sanitizer's count under AddressSanitizer).
std::size_t heap_in_use();

}  // namespace wy::soak
