// The deactivation hook: who hears that an object went inactive, and when.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

// Notes its deactivations with the number of sequences still running at that moment; on its
// first frame it starts one long wait.
class Listener : public Component {
 public:
  Listener(std::vector<std::string>& record, std::string label) : record_(record), label_(std::move(label)) {}

  void start() override { start_sequence(long_wait()); }
  void deactivated() override {
    record_.push_back(label_ + " sequences=" + std::to_string(engine().running_sequences()));
  }

 private:
  Sequence long_wait() { co_await wait_seconds(100.0); }
  std::vector<std::string>& record_;
  std::string label_;
};

class Deactivation : public ::testing::Test {
 protected:
  Engine engine{SceneList{}};
  std::vector<std::string> record;
};

TEST_F(Deactivation, ReachesStartedEnabledComponentsOfTheSubtreeAfterTheirSequencesEnded) {
  SceneObject& truck = engine.create("Truck");
  SceneObject& arm = engine.create("Arm", &truck);
  SceneObject& stowed = engine.create("Stowed", &truck);
  truck.add<Listener>(record, "truck");
  arm.add<Listener>(record, "arm");
  stowed.add<Listener>(record, "stowed");
  auto& disabled = arm.add<Listener>(record, "disabled");
  engine.run_frame();
  disabled.set_enabled(false);
  stowed.set_active(false);  // already inactive when its parent goes: it hears only its own
  ASSERT_EQ(record, (std::vector<std::string>{"stowed sequences=3"}));
  record.clear();
  arm.add<Listener>(record, "unstarted");

  truck.set_active(false);
  EXPECT_EQ(record, (std::vector<std::string>{"truck sequences=0", "arm sequences=0"}));
}

TEST_F(Deactivation, IsNotHeardAgainUnderAnInactiveParentNorOnReactivation) {
  SceneObject& truck = engine.create("Truck");
  SceneObject& arm = engine.create("Arm", &truck);
  arm.add<Listener>(record, "arm");
  engine.run_frame();
  truck.set_active(false);
  arm.set_active(false);  // was not active in the hierarchy
  arm.set_active(true);
  truck.set_active(true);
  EXPECT_EQ(record, (std::vector<std::string>{"arm sequences=0"}));
}

}  // namespace
}  // namespace wy
