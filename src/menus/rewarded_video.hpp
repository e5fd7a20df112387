#pragma once

namespace wy {

// The points a rewarded video played to its end adds to the pending points.
inline constexpr int kRewardedVideoPoints = 500;

// "Watchvideo" of the menu and of the purchase panel: shows a ready rewarded video, whose end
// adds its points to the pending points; with none ready, asks for one and grants nothing.
void watch_rewarded_video();

}  // namespace wy
