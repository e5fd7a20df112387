// The truck and weapon carried into an arena: the spawners pick the one playable truck, and
// everything that follows the player's truck follows that one, in "Demo" and in "Snow1".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "demo_arena.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/button.hpp"
#include "scenes/models/palette.hpp"
#include "scenes/player_trucks.hpp"
#include "truck/autopilot.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"
#include "truck/view.hpp"

namespace wy::test {
namespace {

// An arena loaded with a carried choice, after its first frame.
class ArenaTrucks : public ::testing::Test {
 protected:
  void load(const char* scene, Carried carried, bool bought = true) {
    if (bought) {
      carry_into_match(engine, carried);
    } else {
      for (const Unlockable& u : kUnlockables) engine.settings().delete_key(u.key);
      DataHandler::carSel = carried.truck;
      DataHandler1::carSel = carried.weapon;
    }
    engine.load_scene_now(scene);
    engine.run_frame();
  }

  SceneObject& object(const std::string& name) { return engine.find_required(name); }

  // The playable truck an object belongs to (itself or an ancestor), or null.
  static const SceneObject* truck_of(const SceneObject* o) {
    for (; o != nullptr; o = o->parent())
      for (const char* name : scenes::kPlayerTruckNames)
        if (o->name() == name) return o;
    return nullptr;
  }

  std::vector<std::string> active_trucks() {
    std::vector<std::string> active;
    for (const char* name : scenes::kPlayerTruckNames)
      if (object(name).active_in_hierarchy()) active.emplace_back(name);
    return active;
  }

  std::vector<std::string> shown_weapons() {
    std::vector<std::string> shown;
    for (const char* truck : scenes::kPlayerTruckNames)
      for (int w = 1; w <= 3; ++w) {
        const std::string name = std::string(truck) + " Weapon " + std::to_string(w);
        if (object(name).active_self()) shown.push_back(name);
      }
    return shown;
  }

  void press_start_and_drive() {
    object("startok").get<Button>()->click();
    ASSERT_TRUE(Autopilot::switch_all(engine, true));
  }

  Engine engine{scenes::build_list()};
};

struct TruckCase {
  int carried;
  bool bought;
  const char* plays;
};

// Nothing chosen plays Truck1; 1 to 4 the chosen truck once bought, Truck1 while it is locked;
// a value no selector reports leaves the scene as placed, which is Truck1 too.
constexpr TruckCase kTruckCases[] = {
    {0, true, "Truck1"},   {1, true, "Truck1"}, {2, true, "Truck2"},  {3, true, "Truck3"},
    {4, true, "Tornado4"}, {5, true, "Truck1"}, {3, false, "Truck1"}, {4, false, "Truck1"},
};

TEST_F(ArenaTrucks, TheCarriedTruckIsTheOnlyOneInPlayAndEverythingFollowsIt) {
  for (const char* scene : {names::scenes::Demo, names::scenes::Snow1}) {
    for (const TruckCase& c : kTruckCases) {
      SCOPED_TRACE(std::string(scene) + " carrying " + std::to_string(c.carried) + (c.bought ? "" : " locked"));
      load(scene, {c.carried, 0}, c.bought);
      SceneObject& truck = object(c.plays);
      EXPECT_EQ(active_trucks(), std::vector<std::string>{c.plays});
      EXPECT_EQ(scoremanager::_instance->player.get(), &truck);
      ASSERT_TRUE(Player::_instance);
      EXPECT_EQ(&Player::_instance->object(), &truck);
      EXPECT_EQ(&physicsoverlap1::_instace->object(), &truck);
      for (const char* follower : {"Main Camera", "SeeThrough", "Level1st_Arrow"})
        EXPECT_EQ(object(follower).get<Movement>()->player.get(), &truck) << follower;
      EXPECT_EQ(object("Autopilot").get<Autopilot>()->truck.get(), &truck);
      for (const char* rider : {"enginehum", "swingsound", "soudsize"})
        EXPECT_EQ(object(rider).parent(), &truck) << rider;
      // The others take no part: no query at the start finds any of their colliders.
      for (const Collider* found : engine.system<PhysicsWorld>().overlap_sphere(scoremanager::kPlayerSpawn, 8.0f)) {
        const SceneObject* owner = truck_of(&found->object());
        if (owner != nullptr) {
          EXPECT_EQ(owner, &truck) << found->object().name();
        }
      }
    }
  }
}

struct WeaponCase {
  int truck;
  int weapon;
  std::vector<std::string> shown;
};

TEST_F(ArenaTrucks, TheCarriedWeaponShowsOnTheTruckInPlay) {
  const WeaponCase cases[] = {
      {0, 0, {"Truck1 Weapon 1"}},   {1, 1, {"Truck1 Weapon 1"}}, {1, 2, {"Truck1 Weapon 2"}},
      {1, 3, {"Truck1 Weapon 3"}},   {3, 0, {"Truck3 Weapon 1"}}, {2, 3, {"Truck2 Weapon 3"}},
      {4, 2, {"Tornado4 Weapon 2"}},
  };
  for (const WeaponCase& c : cases) {
    SCOPED_TRACE("truck " + std::to_string(c.truck) + " weapon " + std::to_string(c.weapon));
    load(names::scenes::Demo, {c.truck, c.weapon});
    EXPECT_EQ(shown_weapons(), c.shown);
  }
}

// The chosen truck drives, swings and scores; the camera keeps its place behind it.
TEST_F(ArenaTrucks, TheDriverPlaysTheChosenTruckWithItsOwnWeapon) {
  load(names::scenes::Demo, {3, 3});
  SceneObject& truck = object("Truck3");
  const glm::vec3 behind = object("Main Camera").position() - truck.position();
  press_start_and_drive();
  for (int i = 0; i < 30 * 60; ++i) engine.run_frame();
  EXPECT_GT(glm::distance(truck.position(), scoremanager::kPlayerSpawn), 20.0f);
  EXPECT_LT(glm::distance(object("Main Camera").position() - truck.position(), behind), 1e-3f);
  EXPECT_GT(scoremanager::_instance->score, 0);
  EXPECT_TRUE(engine.events().contains("sound swingsound"));
  EXPECT_EQ(object("Truck1").position(), scoremanager::kPlayerSpawn) << "the others stay where the scene put them";
}

// "Snow1" paints the player's trucks with the stored colour; one it does not know paints the
// first. "Demo" keeps its own paint.
TEST_F(ArenaTrucks, SnowPaintsThePlayersTruckWithTheStoredColour) {
  namespace palette = models::palette;
  const struct {
    bool stored;
    int colour;
    int paint;
  } cases[] = {{false, 0, 0}, {true, 0, 0}, {true, 2, 2}, {true, 4, 4}, {true, 5, 0}, {true, -1, 0}, {true, 99, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? "ColorNumber " + std::to_string(c.colour) : "no ColorNumber");
    if (c.stored) engine.settings().set_int(names::keys::ColorNumber, c.colour);
    load(names::scenes::Snow1, {2, 0});
    EXPECT_EQ(object("Body Truck2").get<MeshRenderer>()->material->colour, palette::kTruckPaints[c.paint]);
  }
  engine.settings().set_int(names::keys::ColorNumber, 3);
  load(names::scenes::Demo, {0, 0});
  EXPECT_EQ(object("Body").get<MeshRenderer>()->material->colour, palette::kPlayerPaint);
}

// A whole short match in the snow with the driver: the clock ends it, the results show, and
// "Restart" brings back the snowy arena, not "Demo".
TEST_F(ArenaTrucks, ASnowMatchPlaysToItsResultsAndRestartsInTheSnow) {
  scenes::options().match_seconds = 40.0f;
  load(names::scenes::Snow1, {0, 0});
  press_start_and_drive();
  for (int i = 0; i < 42 * 60; ++i) engine.run_frame();
  ASSERT_TRUE(object("ok").active_in_hierarchy());
  object("ok").get<Button>()->click();
  engine.run_frame();
  EXPECT_TRUE(object("Gameoverpanel").active_in_hierarchy());
  const MatchTally& tally = MatchTally::of(engine);
  EXPECT_GT(
      tally.broken(BuildingKind::Small, MatchTally::kPlayer) + tally.broken(BuildingKind::Medium, MatchTally::kPlayer),
      0);
  object("Restart").get<Button>()->click();
  engine.run_frame();
  EXPECT_EQ(engine.active_scene_name(), names::scenes::Snow1);
  EXPECT_FALSE(object("Gameoverpanel").active_in_hierarchy());
}

}  // namespace
}  // namespace wy::test
