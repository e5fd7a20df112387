/*
 * Checks the built-in ads against two clocks: the game clock, which times loading and the minute
 * between interstitials, and the screen clock, which times a rewarded video. An ad holds the game
 * still, so its own count needs a clock that goes on. The fixture moves the first with run_until()
 * and the second with watch(), both by running engine frames. The tests press the ads' close
 * buttons directly and watch rewards, pauses and the arena's objects for the effect.
 */
#include "platform/services/house_ads.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_pointers.hpp"
#include "platform/ui/panel.hpp"

namespace wy::test {
namespace {

// Counts the first-frame steps of the arena's objects, to see whether the game ran.
class StartProbe : public Component {
 public:
  explicit StartProbe(int& starts) : starts_(starts) {}
  void start() override { ++starts_; }

 private:
  int& starts_;
};

// An arena with a start panel of its own and a probe; the screen clock is ours to move.
class HouseAdsTest : public ::testing::Test {
 protected:
  // The scene's builder calls back into this fixture, so the arena is loaded here in the body,
  // once all the members exist.
  HouseAdsTest() { engine_.load_scene_now("Arena"); }

  void build_arena(Engine& engine) {
    SceneObject& panel = engine.create("startpanel");
    panel.add<Canvas>();
    panel.add<Panel>();
    Button& start = engine.create("startok", &panel).add<Button>("GameManager.Gameplaybuttons(startok)", [] {});
    start.size = {300.0f, 90.0f};
    engine.create("probe").add<StartProbe>(starts_);
  }

  // Runs frames until the game clock reads seconds (frame n starts at n / 60).
  void run_until(double seconds) {
    while (engine_.time().time < seconds - 1e-9) engine_.run_frame();
  }
  // Moves the screen clock on by seconds, one frame at a time.
  void watch(double seconds) {
    // Rounded to whole frames, so 2.0 gives 120, 1.0 / 60 gives one and 0.0 gives none. The clock
    // is set before each frame, which therefore sees the new time.
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      // Worked out from the total number of frames rather than by adding 1 / 60 each time, so
      // rounding errors don't pile up over a long watch.
      screen_time_ = 100.0 + static_cast<double>(++screen_frames_) / 60.0;
      engine_.run_frame();
    }
  }
  // A closed screen can still be found for a while, marked as destroyed, so that counts as gone
  // too.
  Button* close_button(const char* screen) {
    SceneObject* object = engine_.find(std::string(screen) + "Close");
    return object != nullptr && !object->destroyed() ? object->get<Button>() : nullptr;
  }

  int starts_ = 0;
  long screen_frames_ = 0;
  // Starts at 100 while the game clock starts near 0, so a time taken from the wrong clock shows
  // up.
  double screen_time_ = 100.0;
  // Declared after the counters its arena uses and before the ads, so it outlives them when the
  // fixture is torn down.
  Engine engine_{SceneList{{"Arena", [this](Engine& e) { build_arena(e); }}}};
  HouseAds ads_{[this] { return screen_time_; }};
};

TEST_F(HouseAdsTest, AdsLoadAShortWhileAfterStartOrAFetchAndInterstitialsComeAtMostOnceAMinute) {
  ads_.fetch_rewarded();  // before start: nothing to fetch from
  run_until(1.0);
  EXPECT_FALSE(ads_.interstitial_ready());
  EXPECT_FALSE(ads_.rewarded_ready());
  ads_.start("house");
  struct Moment {
    double at;
    bool interstitial;
    bool rewarded;
  };
  // Runs the game clock up to the moment and then looks. The clock can't go back, so the moments
  // have to be given in rising order.
  auto check = [&](const Moment& m, const char* when) {
    run_until(m.at);
    EXPECT_EQ(ads_.interstitial_ready(), m.interstitial) << when << " at " << m.at;
    EXPECT_EQ(ads_.rewarded_ready(), m.rewarded) << when << " at " << m.at;
  };
  // Started at 1 s with a load of 3 s, the ads must be ready at 4 s and not one frame sooner.
  check({1.0 + 3.0 - 1.0 / 60, false, false}, "loading");
  check({1.0 + 3.0, true, true}, "loaded");

  ads_.show_interstitial();
  ASSERT_NE(close_button("HouseAd"), nullptr);
  EXPECT_FALSE(ads_.rewarded_ready()) << "one ad at a time";
  close_button("HouseAd")->click();
  // The next one has loaded by 7 s, but the first was shown at 4 s.
  check({7.0, false, true}, "within the minute");
  // The interstitial was shown at 4 s, so the minute ends at 64 s, however early it was closed.
  check({64.0 - 1.0 / 60, false, true}, "just short of the minute");
  check({64.0, true, true}, "a minute on");

  // Shown and closed at 64 s without a reward callback. The next video then takes 3 s to load,
  // while the interstitial stays ready.
  ads_.show_rewarded({});
  close_button("RewardVideo")->click();
  check({64.0 + 3.0 - 1.0 / 60, true, false}, "the next video loading");
  check({64.0 + 3.0, true, true}, "the next video loaded");
}

TEST_F(HouseAdsTest, ShowingWhatIsNotReadyShowsNothing) {
  // Asked before the start here, and again below once started but still loading: neither may open
  // a screen or pause the game.
  ads_.show_interstitial();
  ads_.show_rewarded([] { FAIL() << "no video was ready"; });
  ads_.start("house");
  ads_.show_interstitial();
  EXPECT_EQ(close_button("HouseAd"), nullptr);
  EXPECT_FALSE(service_screen_showing(engine_));
  EXPECT_FALSE(engine_.paused());
}

TEST_F(HouseAdsTest, ARewardedVideoEarnsItsRewardWhenTheCountRunsOutAndNotWhenClosedEarly) {
  ads_.start("house");
  const struct {
    std::optional<double> close_after;
    int rewards;
  } cases[] = {{std::nullopt, 1}, {HouseAds::kRewardedSeconds - 0.1, 0}, {0.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.close_after ? "closed after " + std::to_string(*c.close_after) : "watched to the end");
    // Showing a video uses it up, so each case waits out a full load before the next one.
    run_until(engine_.time().time + HouseAds::kLoadSeconds);
    ASSERT_TRUE(ads_.rewarded_ready());
    int rewards = 0;
    ads_.show_rewarded([&] { ++rewards; });
    if (c.close_after) {
      // For 0.0 no frame runs at all, so the video is closed before its first frame.
      watch(*c.close_after);
      close_button("RewardVideo")->click();
      // Waits the video's full length after closing, when a count that had been left running would
      // pay out.
      watch(HouseAds::kRewardedSeconds);
    } else {
      // Stops one frame short, so the single frame that follows must be the one that pays and
      // closes the screen.
      watch(HouseAds::kRewardedSeconds - 1.0 / 60);
      EXPECT_EQ(rewards, 0) << "a frame before the end";
      EXPECT_NE(close_button("RewardVideo"), nullptr);
      watch(1.0 / 60);
    }
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(close_button("RewardVideo"), nullptr) << "the video's screen has gone";
    EXPECT_FALSE(engine_.paused());
    watch(1.0);
    EXPECT_EQ(rewards, c.rewards) << "and earns nothing later";
  }
}

TEST_F(HouseAdsTest, TheGameHoldsStillUnderAnAdApartFromThePlayersOwnPause) {
  ads_.start("house");
  run_until(HouseAds::kLoadSeconds);
  ads_.show_interstitial();
  const double shown_at = engine_.time().time;
  engine_.set_paused(false);  // the exit panel's "No", or the window's focus coming back
  watch(2.0);
  // Compared exactly: 120 frames have run, and the game clock must not have moved by even one.
  EXPECT_EQ(engine_.time().time, shown_at) << "no game time passes under the ad";

  // Two separate holds on the game: the ad's ends when it closes, the player's only with
  // set_paused(false).
  engine_.set_paused(true);  // the player's exit panel opens under the ad
  close_button("HouseAd")->click();
  EXPECT_TRUE(engine_.paused()) << "closing the ad leaves the player's pause alone";
  engine_.set_paused(false);
  engine_.run_frame();
  engine_.run_frame();
  EXPECT_GT(engine_.time().time, shown_at);
}

TEST_F(HouseAdsTest, AVideoShownBeforeTheArenaReloadsStaysOnTopOfTheNewArenaAndRunsToItsEnd) {
  ads_.start("house");
  run_until(HouseAds::kLoadSeconds);
  // The probe of the first arena has started, so a later 2 can only come from the reloaded one.
  ASSERT_EQ(starts_, 1);
  int rewards = 0;
  // As "Restart" does: the video, then the reload in the same call.
  ads_.show_rewarded([&] { ++rewards; });
  engine_.load_scene(engine_.active_scene_index());
  watch(1.0);

  ASSERT_NE(close_button("RewardVideo"), nullptr) << "the video outlived the old arena";
  EXPECT_EQ(engine_.find_all("startpanel").size(), 1u) << "the new arena is loaded";
  EXPECT_EQ(top_panel(engine_), engine_.find("RewardVideo")->get<Panel>()) << "above the new arena's start panel";
  EXPECT_EQ(only_pressable_button(engine_), close_button("RewardVideo")) << "and it alone takes presses";
  // The new arena is built, as its start panel shows, but its objects take no first step while the
  // video holds the game.
  EXPECT_EQ(starts_, 1) << "the new arena waits under the video";

  // One second has been watched already, so the count runs out during this stretch. The reward
  // asked for in the old arena still comes, and just once.
  watch(HouseAds::kRewardedSeconds);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(close_button("RewardVideo"), nullptr);
  engine_.run_frame();
  EXPECT_EQ(starts_, 2) << "the new arena begins once the video has gone";
  EXPECT_EQ(top_panel(engine_), engine_.find("startpanel")->get<Panel>());
}

}  // namespace
}  // namespace wy::test
