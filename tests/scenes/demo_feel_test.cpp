// The arena's sounds as a player meets them: the respawn countdown's ticks after a wreck.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "destruction/wrecks.hpp"
#include "scenes/demo_arena.hpp"

namespace wy::test {
namespace {

class DemoFeel : public DemoArena {
 protected:
  // The sounds heard over the next frames, each with its frame counted from now.
  std::vector<std::pair<int, std::string>> sounds(int frames) {
    std::vector<std::pair<int, std::string>> heard;
    const int id = engine.events().add_listener([&](const std::string& line) {
      if (line.starts_with("sound ")) heard.emplace_back(frame_, line.substr(6));
    });
    for (frame_ = 0; frame_ < frames; ++frame_) engine.run_frame();
    engine.events().remove_listener(id);
    return heard;
  }

 private:
  int frame_ = 0;
};

// A wreck of the player's truck: one tick as each of the countdown's three steps comes on,
// 1.5 s apart, and the hum again when the truck is back.
TEST_F(DemoFeel, TheRespawnCountdownTicksEachOfItsThreeSteps) {
  object("Truck1").get<Playerexplosion>()->explode();
  using Heard = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(sounds(300), (Heard{{0, "ticksound"}, {90, "ticksound"}, {180, "ticksound"}, {271, "enginehum"}}));
  EXPECT_TRUE(object("Truck1").active_self());
}

}  // namespace
}  // namespace wy::test
