#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/text.hpp"

// Where the arena's match screen puts things, in reference pixels of its canvas (see Canvas:
// the shorter side is 720 of them, anchors sit on the safe area). The follow camera keeps the
// player's truck just below the middle of the screen at every aspect: at its largest it spans
// about 170 below the middle to 55 above it and 75 to either side. So the banners stack above
// it under the clock, the pop-ups and a tower's warning marks sit beside it, the countdown takes
// the middle while the truck is away, a notice line runs along the bottom, and the corners hold
// the score with its list, the clock, the pause button and the joystick; tests check that none
// of them meet, from 4:3 to 21:9 and in portrait.
namespace wy::scenes::hud {

struct Place {
  glm::vec2 anchor, position, pivot;
  int font_size;
};

inline void place(Text& text, const Place& at) {
  text.anchor = at.anchor;
  text.position = at.position;
  text.pivot = at.pivot;
  text.font_size = at.font_size;
}

inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kMiddle{0.5f, 0.5f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};

inline constexpr Place kScore{kTopLeft, {8.0f, -4.0f}, kTopLeft, 52};
inline constexpr Place kClock{kTop, {0.0f, -4.0f}, kTop, 44};
// The pause button: a thumb's size, at the top-right corner.
inline constexpr glm::vec2 kPauseSize{72.0f, 72.0f};
inline constexpr Place kPause{kTopRight, {-8.0f, -4.0f}, kTopRight, 44};
// Growth, the end of the match: above the grown truck, under the notice.
inline constexpr Place kBanner{kMiddle, {0.0f, 176.0f}, kMiddle, 72};
// A wreck either way, one line under the banner: room for "YOU WRECKED " and a rival's name.
inline constexpr Place kWreckBanner{kMiddle, {0.0f, 100.0f}, kMiddle, 44};
// The respawn countdown's digits, while the player's truck is away.
inline constexpr Place kCountdown{kMiddle, {0.0f, -50.0f}, kMiddle, 160};
// Score pop-ups right of the truck, each kind in a cell of its own, as one swing can break
// several kinds at once: they rise by kPopupRise within their cells.
inline constexpr Place kSmallPopup{kMiddle, {175.0f, -80.0f}, kMiddle, 44};
inline constexpr Place kMediumPopup{kMiddle, {285.0f, -80.0f}, kMiddle, 44};
inline constexpr Place kLargePopup{kMiddle, {175.0f, 0.0f}, kMiddle, 44};
inline constexpr Place kWreckPopup{kMiddle, {285.0f, 0.0f}, kMiddle, 44};
inline constexpr float kPopupRise = 24.0f;
// A tower's warning marks either side of the truck.
inline constexpr Place kLeftMark{kMiddle, {-100.0f, -40.0f}, kMiddle, 100};
inline constexpr Place kRightMark{kMiddle, {100.0f, -40.0f}, kMiddle, 100};
// At the bottom, under the truck and clear of the joystick: why a tower does not break yet, or
// to keep hitting one, with the tower's hint over it.
inline constexpr Place kNotice{kBottom, {0.0f, 6.0f}, kBottom, 30};
inline constexpr Place kHint{kBottom, {0.0f, 44.0f}, kBottom, 30};

// The on-screen joystick, from the safe area's bottom-left corner.
inline constexpr glm::vec2 kJoystickRest{190.0f, 210.0f};
inline constexpr float kJoystickRange = 90.0f;
inline constexpr float kJoystickTouchRadius = 170.0f;

}  // namespace wy::scenes::hud
