/*
 * Decides when house ads may show and builds their cards. Each kind has a ready time in loads_:
 * kNever means nothing is loading, a time ahead means loading, and a time reached means loaded.
 * Showing an ad sets its time back to kNever and opens a card, whose close handler sets the next
 * load time. screen_ refers to the latest card, and while that is showing neither kind is ready
 * and no fetch starts.
 */
#include "platform/services/house_ads.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace wy {
namespace {

constexpr glm::vec2 kCardSize{640.0f, 480.0f};
constexpr glm::vec4 kCardColour{0.15f, 0.33f, 0.74f, 1.0f};
constexpr glm::vec4 kTitleColour{1.0f, 0.82f, 0.20f, 1.0f};
constexpr glm::vec4 kBodyColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNoteColour{0.80f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 kBarColour{0.36f, 0.86f, 0.40f, 1.0f};

// The game's own truck in a few boxes: body, cab, window, wheels and the hammer's arm.
void draw_truck(ServiceScreen& screen, const glm::vec2& at) {
  const glm::vec4 body{0.93f, 0.30f, 0.22f, 1.0f};
  const glm::vec4 dark{0.10f, 0.10f, 0.14f, 1.0f};
  screen.add_box(at + glm::vec2(-20.0f, 0.0f), {150.0f, 54.0f}, body, 10.0f);
  screen.add_box(at + glm::vec2(68.0f, 22.0f), {64.0f, 56.0f}, body, 10.0f);
  screen.add_box(at + glm::vec2(76.0f, 30.0f), {34.0f, 24.0f}, {0.70f, 0.88f, 1.0f, 1.0f}, 5.0f);
  // A corner radius of 20 on a box of 40 by 40 makes each wheel a circle.
  for (const float x : {-70.0f, 10.0f, 72.0f}) screen.add_box(at + glm::vec2(x, -30.0f), {40.0f, 40.0f}, dark, 20.0f);
  Image& arm = screen.add_box(at + glm::vec2(-60.0f, 52.0f), {90.0f, 14.0f}, {0.55f, 0.57f, 0.62f, 1.0f}, 6.0f);
  arm.rotation = 30.0f;
  screen.add_box(at + glm::vec2(-104.0f, 74.0f), {44.0f, 34.0f}, {0.55f, 0.57f, 0.62f, 1.0f}, 6.0f);
}

double game_now() { return Engine::current().time().time; }

}  // namespace

HouseAds::HouseAds(Clock screen_clock) : screen_clock_(std::move(screen_clock)) {}

// A card that has begun to close no longer counts as showing.
bool HouseAds::showing() const { return screen_ && !screen_->closing(); }

void HouseAds::start(const std::string& publisher_id) {
  if (started_) return;  // the menu starts it again at every visit
  // Without this return, a repeated call would overwrite both ready times and make loaded ads load
  // again.
  if (publisher_id.empty()) {
    Engine::current().log_line("House ads: no publisher id is set, so no ads load");
    // started_ stays false here, so nothing becomes ready, but a later call with an id still
    // starts the service.
    return;
  }
  started_ = true;
  loads_->interstitial_at = loads_->rewarded_at = game_now() + kLoadSeconds;
}

bool HouseAds::interstitial_ready() {
  const double now = game_now();
  // The gap runs from one showing to the next, not from the close. An ad shown at 100 and closed
  // at 105 has loaded by 108, yet is not ready until about 160. Before the first showing
  // last_interstitial_at is minus infinity, so the gap is infinite and passes.
  return started_ && !showing() && now >= loads_->interstitial_at &&
         now - loads_->last_interstitial_at >= kInterstitialGapSeconds - Engine::kTimeTolerance;
}

void HouseAds::show_interstitial() {
  if (!interstitial_ready()) return;
  loads_->last_interstitial_at = game_now();
  loads_->interstitial_at = kNever;
  open_interstitial();
}

void HouseAds::fetch_rewarded() {
  // Only kNever lets a fetch through; otherwise a repeated fetch would keep pushing the ready time
  // back.
  if (!started_ || showing() || loads_->rewarded_at != kNever) return;  // loading or loaded already
  loads_->rewarded_at = game_now() + kLoadSeconds;
}

bool HouseAds::rewarded_ready() { return started_ && !showing() && game_now() >= loads_->rewarded_at; }

void HouseAds::show_rewarded(std::function<void()> finished) {
  // Returns without calling finished, so a request made too early earns nothing.
  if (!rewarded_ready()) return;
  loads_->rewarded_at = kNever;
  open_rewarded(std::move(finished));
}

void HouseAds::open_interstitial() {
  ServiceScreen& screen = ServiceScreen::open(Engine::current(), "HouseAd", kCardSize, kCardColour, "Close");
  screen.add_text("HOUSE AD", 20, {-kCardSize.x / 2 + 90.0f, kCardSize.y / 2 - 50.0f}, kNoteColour);
  screen.add_text("WRECKYARD", 68, {0.0f, 95.0f}, kTitleColour);
  screen.add_text("Four trucks. One city. No brakes.", 30, {0.0f, 25.0f}, kBodyColour);
  draw_truck(screen, {0.0f, -85.0f});
  screen.add_text("Smash towers, wreck the leader, grow the biggest truck!", 22, {0.0f, -185.0f}, kNoteColour, false);
  // The handler holds the load times weakly, so a card that outlives the service finds them gone
  // and does nothing.
  screen.on_close([loads = std::weak_ptr<Loads>(loads_)] {
    if (const auto l = loads.lock()) l->interstitial_at = game_now() + kLoadSeconds;
  });
  screen_ = screen;
}

void HouseAds::open_rewarded(std::function<void()> finished) {
  ServiceScreen& screen = ServiceScreen::open(Engine::current(), "RewardVideo", kCardSize, kCardColour, "Close");
  screen.add_text("BONUS VIDEO", 20, {-kCardSize.x / 2 + 100.0f, kCardSize.y / 2 - 50.0f}, kNoteColour);
  screen.add_text("Your bonus is coming!", 40, {0.0f, 100.0f}, kTitleColour);
  Text& seconds = screen.add_text("", 120, {0.0f, -5.0f}, kBodyColour);
  SceneObject& bar_object = Engine::current().create("RewardVideoBar", &screen.object());
  Bar& bar = bar_object.add<Bar>();
  bar.size = {440.0f, 18.0f};
  bar.position = {0.0f, -105.0f};
  bar.colour = kBarColour;
  bar.fill = 0.0f;
  screen.add_text("Your reward comes when the count reaches 0.", 22, {0.0f, -150.0f}, kNoteColour, false);
  screen.add_text("Closing early gives no reward.", 22, {0.0f, -185.0f}, kNoteColour, false);

  // The countdown is measured from this reading rather than summed per frame, so uneven frames do
  // not make it drift.
  const double started = screen_clock_();
  // The step owns copies of the clock and the callback, and reaches the card's parts through Ref,
  // because it runs after this function has returned.
  auto step = [clock = screen_clock_, started, finished = std::move(finished), seconds = Ref<Text>(seconds),
               bar = Ref<Bar>(bar), screen = Ref<ServiceScreen>(screen)] {
    const double left = kRewardedSeconds - (clock() - started);
    if (left <= Engine::kTimeTolerance) {
      // The reward is given before the card is asked to close, and the return skips the label and
      // bar updates.
      if (finished) finished();
      screen->close();
      return;
    }
    // Rounding up keeps the count above 0 until time is out: with 3.2 seconds left it shows 4, and
    // the bar is at 1 - 3.2 / 5 = 0.36.
    seconds->text = std::to_string(static_cast<int>(std::ceil(left)));
    bar->fill = static_cast<float>(1.0 - left / kRewardedSeconds);
  };
  // Run once now so that the empty label gets its number straight away; it must come before the
  // move below, which empties step.
  step();
  screen.every_frame(std::move(step));
  screen.on_close([loads = std::weak_ptr<Loads>(loads_)] {
    if (const auto l = loads.lock()) l->rewarded_at = game_now() + kLoadSeconds;
  });
  screen_ = screen;
}

}  // namespace wy
