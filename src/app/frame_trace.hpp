#pragma once

#include <cstdio>
#include <filesystem>

namespace wy {
class Engine;
}  // namespace wy

namespace wy::app {

// --trace FILE: one line per simulated second (frame, the five scores, the player's position),
// written by the frame that starts each whole second. A seed and a script reproduce it byte for
// byte, which makes it the quickest check that a change kept a match the same.
class FrameTrace {
 public:
  explicit FrameTrace(const std::filesystem::path& file);
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;
  ~FrameTrace();

  bool is_open() const { return file_ != nullptr; }
  void after_frame(const Engine& engine);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace wy::app
