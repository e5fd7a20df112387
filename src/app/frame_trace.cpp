#include "app/frame_trace.hpp"

#include "match/match_controller.hpp"
#include "platform/core/engine.hpp"
#include "truck/truck_control.hpp"

namespace wy::app {

FrameTrace::FrameTrace(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {}

FrameTrace::~FrameTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

void FrameTrace::after_frame(const Engine& engine) {
  const std::int64_t frame = engine.time().frame;
  if (file_ == nullptr || frame % GameTime::kPhysicsRate != 0) return;
  int scores[5] = {0, 0, 0, 0, 0};
  if (const auto& manager = scoremanager::_instance) {
    scores[0] = manager->score;
    for (int n = 0; n < 4; ++n) scores[n + 1] = manager->rival_score(n);
  }
  glm::vec3 at{0.0f};
  if (const auto& player = Player::_instance) at = player->object().position();
  std::fprintf(file_, "%lld %d %d %d %d %d %.4f %.4f %.4f\n", static_cast<long long>(frame), scores[0], scores[1],
               scores[2], scores[3], scores[4], at.x, at.y, at.z);
}

}  // namespace wy::app
