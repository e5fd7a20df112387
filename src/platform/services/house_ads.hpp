#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/ref.hpp"
#include "platform/services/advertising.hpp"

namespace wy {

class ServiceScreen;
class Text;

// The desktop's advertising: the game's own house ads. An interstitial is a card for the game
// itself with a close button; a rewarded video is a short countdown card that earns its reward
// when it runs out, and none when it is closed early. Ads load a short while after start(), a
// fetch or the close of the last one, and an interstitial never shows twice within a minute.
// Those rules run on the game's clock; the countdown, which runs while the game holds still
// under it, on the screen's clock (the windowed run's: real seconds while the window is seen).
class HouseAds : public Advertising {
 public:
  using Clock = std::function<double()>;

  static constexpr double kLoadSeconds = 3.0;
  static constexpr double kInterstitialGapSeconds = 60.0;
  static constexpr double kRewardedSeconds = 5.0;

  explicit HouseAds(Clock screen_clock);

  void start(const std::string& publisher_id) override;
  bool interstitial_ready() override;
  void show_interstitial() override;
  void fetch_rewarded() override;
  bool rewarded_ready() override;
  void show_rewarded(std::function<void()> finished) override;

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // Shared with the screens, which may outlive the service (a new one installed meanwhile).
  struct Loads {
    double interstitial_at = kNever;  // game time at which an interstitial is ready
    double last_interstitial_at = -kNever;
    double rewarded_at = kNever;
  };

  bool showing() const;
  void open_interstitial();
  void open_rewarded(std::function<void()> finished);

  Clock screen_clock_;
  bool started_ = false;
  std::shared_ptr<Loads> loads_ = std::make_shared<Loads>();
  Ref<ServiceScreen> screen_;
};

}  // namespace wy
