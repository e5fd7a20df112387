#include "match/in_match_screens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "rivals/roaming.hpp"

namespace wy::test {
namespace {

using ::testing::ElementsAre;

// Three rivals in play with their roaming off, a wrecked (inactive) one, an untagged truck
// with roaming of its own, and the start panel with its button.
class StartStep : public ::testing::Test {
 protected:
  StartStep() : engine_({{"Arena", [this](Engine& e) { build(e); }}}) { engine_.load_scene_now("Arena"); }

  void build(Engine& e) {
    manager = &e.create("GameManager").add<GameManager>();
    for (const char* name : {"RivalA", "RivalB", "Wrecked", "RivalC"}) {
      SceneObject& rival = e.create(name);
      rival.set_tag(names::tags::Enemy);
      rival.add<EnemyScript>().set_enabled(false);
    }
    e.find("Wrecked")->set_active(false);
    SceneObject& grower = e.create("Grower");  // roams on its own variant, not switched by the start
    grower.set_tag(names::tags::Enemy);
    grower.add<EnemyScript1>().set_enabled(false);
    e.create("Decoy").add<EnemyScript>().set_enabled(false);
    SceneObject& timebar = e.create("timebar");
    timebar.set_active(false);
    SceneObject& startpanel = e.create("startpanel");
    manager->timebar = timebar;
    manager->startpanel = startpanel;
    e.create("startok", &startpanel)
        .add<Button>(button_action("GameManager", "Gameplaybuttons", "startok"),
                     [m = Ref<GameManager>(*manager)] { m->Gameplaybuttons("startok"); });
  }

  bool roaming(const char* name) { return engine_.find(name)->get<RivalRoaming>()->enabled(); }
  bool active(const char* name) { return engine_.find(name)->active_in_hierarchy(); }
  std::vector<std::string> kept() {
    std::vector<std::string> names;
    for (const auto& rival : manager->Enmey) names.push_back(rival->name());
    return names;
  }

  Engine engine_;
  GameManager* manager = nullptr;
};

TEST_F(StartStep, StartButtonStartsTheRivalsInPlayShowsTheTimeBarAndHidesThePanel) {
  engine_.run_frame();
  Button& start = *engine_.find("startok")->get<Button>();
  EXPECT_EQ(start.action(), "GameManager.Gameplaybuttons(startok)");
  start.click();
  EXPECT_THAT(kept(), ElementsAre("RivalA", "RivalB", "RivalC", "Grower"));
  EXPECT_TRUE(roaming("RivalA"));
  EXPECT_TRUE(roaming("RivalB"));
  EXPECT_TRUE(roaming("RivalC"));
  EXPECT_FALSE(roaming("Wrecked"));
  EXPECT_FALSE(roaming("Grower"));
  EXPECT_FALSE(roaming("Decoy"));
  EXPECT_TRUE(active("timebar"));
  EXPECT_FALSE(active("startpanel"));
  EXPECT_FALSE(start.live());
}

TEST_F(StartStep, SecondPressChangesNothingVisible) {
  manager->Gameplaybuttons("startok");
  engine_.find("RivalB")->get<EnemyScript>()->set_enabled(false);  // halted by its attack
  engine_.find("timebar")->set_active(false);
  manager->Gameplaybuttons("startok");
  EXPECT_THAT(kept(), ElementsAre("RivalA", "RivalB", "RivalC", "Grower"));
  EXPECT_TRUE(roaming("RivalB"));
  EXPECT_TRUE(active("timebar"));
}

TEST_F(StartStep, OtherNamesDoNothing) {
  for (const char* name : {"Startok", "STARTOK", "startok ", " startok", "start", "", "ok", "Restart"}) {
    manager->Gameplaybuttons(name);
    EXPECT_TRUE(manager->Enmey.empty()) << '"' << name << '"';
    EXPECT_FALSE(roaming("RivalA")) << '"' << name << '"';
    EXPECT_FALSE(active("timebar")) << '"' << name << '"';
    EXPECT_TRUE(active("startpanel")) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace wy::test
