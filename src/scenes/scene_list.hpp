#pragma once

#include "platform/core/scene_list.hpp"

namespace wy::scenes {

// The build's scene list: the position of each scene is its index.
SceneList build_list();

// The scene a launch opens.
const char* launch_scene();

// Run-wide choices the scenes read when they are built.
struct SceneOptions {
  float match_seconds = 470.0f;  // the length the arenas give their clock
};
SceneOptions& options();

}  // namespace wy::scenes
