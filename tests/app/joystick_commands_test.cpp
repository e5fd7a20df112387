// stick and release drive the arena's truck headless; dump shows where it went.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scenario/runner.hpp"
#include "scenes/models/arena_models.hpp"
#include "support/temp_folder.hpp"

namespace wy::app {
namespace {

// Writes a script to a temporary folder, runs it and keeps the exit status and error text for the
// test to check.
class JoystickScript : public ::testing::Test {
 protected:
  // Runs the script; each dump's Truck1 position, in order.
  std::vector<glm::vec3> run(const std::string& text) {
    Options options;
    options.script = folder.write("drive.scn", text);
    std::ostringstream out;
    std::ostringstream err;
    status = run_scenario(options, out, err);
    error = err.str();
    std::vector<glm::vec3> positions;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      // Each output line must be a JSON dump; any other text would make the parser throw.
      const nlohmann::json dump = nlohmann::json::parse(line);
      for (const auto& o : dump["objects"])
        if (o["name"] == "Truck1") positions.push_back({o["position"][0], o["position"][1], o["position"][2]});
    }
    return positions;
  }

  test::TempFolder folder;
  // Starts at a value that no test expects, so a run that never happened cannot look like a
  // success.
  int status = -1;
  std::string error;
};

TEST_F(JoystickScript, StickDrivesTheTruckAndReleaseStopsIt) {
  const auto at = run(R"(load Demo
frames 1
dump
stick 0 1
seconds 1
dump
release
seconds 1
dump
stick 0 5
frames 1
dump
)");
  ASSERT_EQ(status, 0) << error;
  ASSERT_EQ(at.size(), 4u);
  // Full deflection moves the truck 0.25 units a step, so 60 steps cover 15 units.
  EXPECT_NEAR(at[1].z - at[0].z, 60 * 0.25f, 1e-3f) << "a second of full stick forward";
  EXPECT_NEAR(at[1].x, at[0].x, 1e-4f);
  EXPECT_FLOAT_EQ(at[1].y, 0.04f);
  EXPECT_EQ(at[2], at[1]) << "released: it stands";
  // One frame at a deflection of 5 moves it 0.25 units, not 1.25.
  EXPECT_NEAR(at[3].z - at[2].z, 0.25f, 1e-4f) << "a push past the range is held to full deflection";
}

TEST_F(JoystickScript, AHugeDeflectionIsAFullPushStraightAhead) {
  // 3.4e38 lies just under the largest float, so squaring it as a float would overflow. Beside it
  // the sideways 1 is negligible.
  const auto at = run("load Demo\nframes 1\ndump\nstick 1 3.4e38\nframes 60\ndump\n");
  ASSERT_EQ(status, 0) << error;
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1].z - at[0].z, 60 * 0.25f, 1e-3f) << "a second of full stick forward";
  EXPECT_NEAR(at[1].x, at[0].x, 1e-4f) << "the sideways part is too small to turn it";
}

TEST_F(JoystickScript, ArenaWallsKeepTheTruckIn) {
  // A quarter turn to the right, then full speed east along a street for long enough to cross
  // the arena.
  const auto at = run(R"(load Demo
stick 1 0
frames 30
stick 0 1
seconds 24
dump
)");
  // Thirty frames of full turn make the 90 degrees, 3 a step. At 15 units per second, 24 seconds
  // allow up to 360 units of travel.
  ASSERT_EQ(status, 0) << error;
  ASSERT_EQ(at.size(), 1u);
  EXPECT_GT(at[0].x, models::kArena.max_x - 3.0f) << "reached the east wall";
  // The pair of bounds leaves a band from 3.0 to 0.9 units short of the wall for the truck's
  // centre.
  EXPECT_LT(at[0].x, models::kArena.max_x - 0.9f) << "stopped by the east wall, body half-width inside it";
}

TEST_F(JoystickScript, BadArgumentsAreParseErrors) {
  run("load Demo\nstick 1\n");
  // A script that does not parse ends with status 2, and the positions returned are of no interest
  // here.
  EXPECT_EQ(status, 2);
  EXPECT_NE(error.find("stick expects X Y"), std::string::npos) << error;
  run("load Demo\nrelease now\n");
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace wy::app
