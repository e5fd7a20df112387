/*
 * Checks that the desktop device turns requests into real actions: a web address into a launched
 * program, a vibration into a callback, quitting into a request to the engine. The fixture hands
 * the device a launcher that only notes its arguments, so the first tests start no process and can
 * choose whether the launch succeeds. Refusals and failures are read back from the engine's log.
 * The last test leaves the fixture out and starts real programs through spawn().
 */
#include "platform/services/desktop_device.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace wy::test {
namespace {

class DesktopDeviceTest : public ::testing::Test {
 protected:
  DesktopDeviceTest() : engine_({{"Test", [](Engine&) {}}}) { engine_.load_scene_now("Test"); }

  // The answer stands in for the launcher's process id: the default passes for a started child, -1
  // for a failed start. Both callbacks hold the fixture's this, so the device must not outlive the
  // test.
  DesktopDevice device(pid_t answer = 4242) {
    return DesktopDevice(
        {"https://wreckyard.example/privacy", "file:///etc/passwd"}, [this] { ++rumbles; },
        [this, answer](const std::vector<std::string>& argv) {
          launched.push_back(argv);
          return answer;
        });
  }

  Engine engine_;
  std::vector<std::vector<std::string>> launched;
  int rumbles = 0;
};

TEST_F(DesktopDeviceTest, OnlyTheGamesWebAddressesOpenAndAsOneArgumentEach) {
  struct Row {
    const char* address;
    bool opens;
  };
  const Row rows[] = {
      {"https://wreckyard.example/privacy", true},
      {"https://wreckyard.example/privacy; rm -rf ~", false},  // not the game's, whatever it holds
      {"https://elsewhere.example/", false},
      {"file:///etc/passwd", false},  // held, but not a web address
      {"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    // Emptied for each row, or the launch of the first address would still be there when the
    // refused ones are checked.
    launched.clear();
    DesktopDevice d = device();
    d.open_url(row.address);
    if (row.opens) {
      // Comparing the whole list also proves there was just one launch, with the address as a
      // single argument.
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", row.address}}));
    } else {
      EXPECT_TRUE(launched.empty());
      EXPECT_EQ(engine_.log().recent().back(),
                "Not opening '" + std::string(row.address) + "': not one of the game's web addresses");
    }
  }
}

TEST_F(DesktopDeviceTest, ALauncherThatFailsIsLoggedAndVibrationAndQuitReachTheirTargets) {
  DesktopDevice d = device(-1);
  d.open_url("https://wreckyard.example/privacy");
  EXPECT_EQ(engine_.log().recent().back(), "Could not start xdg-open for 'https://wreckyard.example/privacy'");
  d.vibrate();
  d.vibrate();
  EXPECT_EQ(rumbles, 2);
  EXPECT_FALSE(engine_.quit_requested());
  d.quit();
  EXPECT_TRUE(engine_.quit_requested());
  // Unlike the headless device, which notes its requests as engine events, this one leaves the
  // event list empty.
  EXPECT_TRUE(engine_.events().recent().empty()) << "the desktop acts instead of recording";
}

// test(1) compares its arguments as given: one that a shell would split or expand stays whole.
TEST(DesktopDeviceSpawn, StartsAProgramWithItsArgumentsAsTheyAreOrSaysItCouldNot) {
  // Waits for the child, which also reaps it, and gives its exit status. A failed start or wait
  // gives -1, which can't be mistaken for the 0 and 1 expected below.
  const auto exit_status = [](const std::vector<std::string>& argv) {
    const pid_t child = DesktopDevice::spawn(argv);
    int status = -1;
    if (child <= 0 || waitpid(child, &status, 0) != child) return -1;
    return WEXITSTATUS(status);
  };
  // test exits with 0 when the two strings are equal and 1 when they differ. The second call shows
  // that the 0 comes from a real comparison.
  EXPECT_EQ(exit_status({"test", "a b;$HOME", "=", "a b;$HOME"}), 0);
  EXPECT_EQ(exit_status({"test", "a b;$HOME", "=", "a"}), 1);
  // A program that doesn't exist must be reported to the caller as -1, not as a child that starts
  // and then fails.
  EXPECT_EQ(DesktopDevice::spawn({"wreckyard-no-such-program", "https://wreckyard.example"}), -1);
}

}  // namespace
}  // namespace wy::test
