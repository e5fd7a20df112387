#include "menus/rewarded_video.hpp"

#include "match/pending_points.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/advertising.hpp"

namespace wy {

void watch_rewarded_video() {
  Advertising& ads = advertising();
  if (!ads.rewarded_ready()) {
    ads.fetch_rewarded();
    return;
  }
  // Points are added only inside this callback, never at the press itself.
  ads.show_rewarded([] { add_pending_points(Engine::current().settings(), kRewardedVideoPoints); });
}

}  // namespace wy
