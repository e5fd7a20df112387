#pragma once

#include <glm/vec2.hpp>

namespace wy::test {

// The screen shapes every match screen must lay out on: wide, old, ultrawide and a phone held
// upright.
struct Screen {
  const char* name;
  glm::ivec2 size;
};
inline constexpr Screen kScreens[] = {
    {"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"21:9", {1680, 720}}, {"9:16", {720, 1280}}};

}  // namespace wy::test
