/*
 * Poses a label from the time it has been shown, measured from the place and alpha that start()
 * read off its Text.
 */
#include "platform/ui/rising_text.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace wy {

void RisingText::start() {
  const Text& text = *object().get<Text>();
  rest_position_ = text.position;
  rest_alpha_ = text.colour.w;
}

void RisingText::update() {
  elapsed_ += engine().time().delta_time;
  pose(seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f);
}

void RisingText::deactivated() {
  elapsed_ = 0.0f;
  pose(0.0f);
}

void RisingText::pose(float progress) {
  Text& text = *object().get<Text>();
  text.position = rest_position_ + glm::vec2(0.0f, rise * progress);
  // Stays 0 up to half way, then climbs to 1: progress 0.75 gives 0.5, half the resting alpha.
  const float fade = std::clamp(progress * 2.0f - 1.0f, 0.0f, 1.0f);
  text.colour.w = rest_alpha_ * (1.0f - fade);
}

}  // namespace wy
