/*
 * Checks where requests made through device() go. With nothing installed they are recorded as
 * engine events, in order, and quitting also asks the engine to stop. An installed device takes
 * them instead, until reset_platform_process_state() brings the recording back. The device belongs
 * to the process and not to the engine, so an installed one has to be reset.
 */
#include "platform/services/device.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/process_state.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() : engine_({{"Test", [](Engine&) {}}}) { engine_.load_scene_now("Test"); }

  // Copied out so that the whole list can be matched at once, order and length included.
  std::vector<std::string> events() { return {engine_.events().recent().begin(), engine_.events().recent().end()}; }

  Engine engine_;
};

TEST_F(DeviceTest, HeadlessRequestsAreRecordedInOrderAndQuitEndsTheRun) {
  device().vibrate();
  device().open_url("https://example.org/privacy");
  device().vibrate();
  EXPECT_FALSE(engine_.quit_requested());
  device().quit();
  EXPECT_TRUE(engine_.quit_requested());
  EXPECT_THAT(events(), ElementsAre("vibrate", "open-url https://example.org/privacy", "vibrate", "quit"));
}

class CountingDevice : public Device {
 public:
  // Writes to a list owned by the test, which can therefore still be read after the reset has done
  // away with the device.
  explicit CountingDevice(std::vector<std::string>& calls) : calls_(calls) {}
  void vibrate() override { calls_.push_back("vibrate"); }
  void open_url(const std::string& address) override { calls_.push_back(address); }
  void quit() override { calls_.push_back("quit"); }

 private:
  std::vector<std::string>& calls_;
};

TEST_F(DeviceTest, AnInstalledDeviceTakesTheRequestsUntilTheProcessStateIsReset) {
  std::vector<std::string> calls;
  install_device(std::make_unique<CountingDevice>(calls));
  device().vibrate();
  device().open_url("https://example.org");
  device().quit();
  EXPECT_THAT(calls, ElementsAre("vibrate", "https://example.org", "quit"));
  // The installed device replaces the recording rather than adding to it.
  EXPECT_TRUE(events().empty());
  reset_platform_process_state();
  device().vibrate();
  EXPECT_THAT(events(), ElementsAre("vibrate"));
  // Still the three calls from before the reset: the last vibration went to the engine's events
  // alone.
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace wy::test
