// Breakable buildings hit through real contacts: a hammer body travels into a building.
#include "destruction/buildings.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "destruction/building_arena.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "scenes/process_state.hpp"

namespace wy::test {
namespace {

using Buildings = BuildingArena;

// The medium building: one swing of the player's hammer, frame by frame, with the player 20
// points short of the first growth stage.
TEST_F(Buildings, OneHitEndToEnd) {
  // The hit destroys the building, so the test holds a Ref, which turns false once the object is
  // gone, and not the reference that building() returns.
  Ref<SceneObject> shop = building<Explosion1>("Shop", 0.0f).object();
  frames(1);
  controller().Addacore(50);
  object("warningimage2").set_active(true);  // left on by an earlier warning
  watch_log();
  // Set up by hand instead of with swing_in, so that the score can be looked at after every frame.
  // The head's front starts at x = -3.25 and the wall is at -2, so at 0.1 a step it needs about 13
  // physics steps.
  hammer().set_position({-kHalfWidth - 1.5f, 2.0f, 0.0f});
  hammer().get<HammerDrive>()->target = {0.0f, 2.0f, 0.0f};
  int hit_frame = -1;
  for (int frame = 0; frame < 40 && hit_frame < 0; ++frame) {
    frames(1);
    if (controller().score != 50)
      hit_frame = frame;
    else
      EXPECT_TRUE(shop) << "untouched until the hammer arrives";
  }
  // Also catches a hammer that never arrived, as hit_frame is then still -1.
  ASSERT_GT(hit_frame, 5) << "the hammer travelled before it hit";
  EXPECT_FALSE(shop) << "gone at the end of the hit's frame";
  EXPECT_EQ(controller().score, 70);
  EXPECT_EQ(stored(names::keys::Myscore), 70);
  EXPECT_EQ(stored(names::keys::Totallscore), 70);
  EXPECT_EQ(object("scoretext").get<Text>()->text, "70");
  EXPECT_EQ(popups_shown(), std::vector<std::string>{"scoreimagemediam"});
  EXPECT_TRUE(active("sizeimage")) << "the truck's every-frame step saw 70 points";
  EXPECT_EQ(vibrations(), 1);
  EXPECT_TRUE(all_warnings(false));
  EXPECT_EQ(log(), (std::vector<std::string>{"Prepare", "Explode"}));
  // The building is gone by now, so its name finds the effect object.
  SceneObject& effect = object("Shop");
  ASSERT_NE(effect.get<MeshExplosion>(), nullptr) << "the effect object is named after the building";
  EXPECT_EQ(effect.position(), glm::vec3(0.0f, 2.0f, 0.0f));

  // At 60 frames a second 18 frames are 0.3 s. The 29 after them make 47, with the pop-up still
  // on, and one more makes 48, which is 0.8 s.
  frames(18);  // the hammer stays inside the spot where the building stood
  EXPECT_EQ(player().local_scale(), glm::vec3(2.0f)) << "grown 0.3 s after the hit";
  frames(29);
  EXPECT_TRUE(active("scoreimagemediam"));
  frames(1);
  EXPECT_TRUE(popups_shown().empty()) << "off 0.8 s after the hit";
  EXPECT_EQ(controller().score, 70);
  EXPECT_EQ(vibrations(), 1);
}

// Three colliders, a hammer that lingers inside: one hit, so one count on a large building.
TEST_F(Buildings, OneSwingIsOneHitWhateverTheCollidersTouch) {
  // The score has to be in place before the next frame runs, because the tower opens its gate in a
  // frame, not at the moment of the hit. With the gate closed the count would stay 0.
  controller().Addacore(Explosion2::kGateScore);
  Explosion2& tower = building<Explosion2>("Tower", 0.0f);
  frames(1);
  // Returns in the frame of the first touch, so the 30 frames that follow are all spent in
  // contact. A second counted hit would make count1 2.
  swing_in(names::tags::Hammer, 0.0f);
  hammer().get<HammerDrive>()->target = {1.0f, 2.5f, 1.0f};  // on through the roof and chimney
  frames(30);
  EXPECT_EQ(Explosion2::count1, 1);
  EXPECT_TRUE(tower.object().active_self());
}

// The score starts from 0 in each case, so points is the whole score expected after one strike.
struct HitCase {
  const char* name;
  int kind;  // 0 small, 1 medium, 2 large (gate closed)
  const char* scene;
  const char* hammer;
  bool breaks;
  int points;
  bool vibrates;
  const char* popup;  // nullptr: none
};

class BuildingHits : public BuildingArena, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BuildingHits, BreakPointsAndVibrationByKindSceneAndHammer) {
  const HitCase& c = GetParam();
  // The scene has to be loaded before anything is created, since the building and the crate belong
  // to the scene under test.
  engine().load_scene_now(c.scene);
  SceneObject& other = engine().create("Crate");  // any other body is ignored
  other.add<RigidBody>().set_kinematic(true);
  other.add<BoxCollider>();
  // Centred on the building's left face, so the two overlap from the start.
  other.set_position({-kHalfWidth, 2.0f, 0.0f});
  Ref<SceneObject> b;
  if (c.kind == 0) b = building<Explosion>("House", 0.0f).object();
  if (c.kind == 1) b = building<Explosion1>("Shop", 0.0f).object();
  if (c.kind == 2) b = building<Explosion2>("Tower", 0.0f).object();
  frames(2);
  EXPECT_TRUE(b) << "a plain body touching it does nothing";
  // Removed before the log is watched, so that what follows comes from the hammer alone.
  engine().destroy(other);
  watch_log();
  strike(c.hammer, 0.0f);
  EXPECT_EQ(!b, c.breaks);
  EXPECT_EQ(controller().score, c.points);
  EXPECT_EQ(vibrations(), c.vibrates ? 1 : 0);
  // strike returns about five frames after the touch, well inside the 48 frames a pop-up stays on,
  // so it can still be seen here.
  EXPECT_EQ(popups_shown(), c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
  EXPECT_EQ(log_count("Explode"), c.breaks ? 1 : 0);
  EXPECT_EQ(log_count("Buildingcollide"), 0);
  EXPECT_EQ(Explosion2::count1, 0);
}

// A small building pays the player 10 in Demo and nothing in Town, though it breaks and vibrates
// in both; a medium one pays 20 in Town too. Rivals break all three kinds without points,
// vibration or pop-up, even the large one that the closed gate keeps from the player.
const HitCase kHitCases[] = {
    {"SmallByPlayerInDemo", 0, names::scenes::Demo, names::tags::Hammer, true, 10, true, "scoreimage"},
    {"SmallByPlayerElsewhere", 0, BuildingArena::kTown, names::tags::Hammer, true, 0, true, nullptr},
    {"MediumByPlayerElsewhere", 1, BuildingArena::kTown, names::tags::Hammer, true, 20, true, "scoreimagemediam"},
    {"LargeByPlayerBelowTheGate", 2, names::scenes::Demo, names::tags::Hammer, false, 0, false, nullptr},
    {"SmallByRival", 0, names::scenes::Demo, names::tags::Hammer1, true, 0, false, nullptr},
    {"MediumByRival", 1, names::scenes::Demo, names::tags::Hammer1, true, 0, false, nullptr},
    {"LargeByRivalBelowTheGate", 2, names::scenes::Demo, names::tags::Hammer1, true, 0, false, nullptr},
};
// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BuildingHits, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a stored 1 turns vibration off: a missing key, 0 and 2 all leave it on.
TEST_F(Buildings, VibratesUnlessTheStoredSwitchIsOne) {
  struct Case {
    std::optional<int> setting;
    bool vibrates;
  };
  float z = 0.0f;
  for (const Case c : {Case{std::nullopt, true}, Case{0, true}, Case{2, true}, Case{1, false}}) {
    if (c.setting)
      engine().settings().set_int(names::keys::vibration, *c.setting);
    else
      engine().settings().delete_key(names::keys::vibration);
    // vibrations() counts over the whole event list, so the difference is what this strike added.
    const int before = vibrations();
    building<Explosion1>("Shop", z);
    frames(1);
    strike(names::tags::Hammer, z);
    EXPECT_EQ(vibrations() - before, c.vibrates ? 1 : 0) << (c.setting ? *c.setting : -1);
    // Buildings are 4 wide, so 20 apart keeps each new one clear of the spot where the last one
    // broke.
    z += 20.0f;
  }
}

// The gate opens in the first frame with 300 points; then three warnings and a break.
TEST_F(Buildings, LargeBuildingGateAndFourthHit) {
  Explosion2& tower = building<Explosion2>("Tower", 0.0f);
  Ref<SceneObject> t = tower.object();
  // One point short: 299 keeps the gate closed, and the single point added later opens it.
  controller().Addacore(Explosion2::kGateScore - 1);
  frames(1);
  watch_log();
  strike(names::tags::Hammer, 0.0f);
  EXPECT_TRUE(tower.gate_closed());
  EXPECT_EQ(Explosion2::count1, 0);
  EXPECT_TRUE(all_warnings(false));
  EXPECT_TRUE(log().empty()) << "a hit on a closed gate does nothing at all";

  controller().Addacore(1);
  frames(1);
  EXPECT_FALSE(tower.gate_closed());
  // Takes the score from 300 back to 0, to show that the gate does not follow the score down
  // again.
  controller().Addacore(-Explosion2::kGateScore);
  frames(1);
  EXPECT_FALSE(tower.gate_closed()) << "open for good";

  for (int hit = 1; hit <= 3; ++hit) {
    swing_in(names::tags::Hammer, 0.0f);
    EXPECT_EQ(Explosion2::count1, hit);
    EXPECT_EQ(log_count("Buildingcollide"), hit);
    EXPECT_TRUE(all_warnings(true)) << "hit " << hit;
    swing_out(names::tags::Hammer);
    // swing_out has already run 2 frames since the hit, so 28 more make 30, which is 0.5 s.
    frames(28);  // 0.5 s after the hit
    EXPECT_TRUE(all_warnings(false)) << "hit " << hit;
  }
  EXPECT_TRUE(t);
  EXPECT_EQ(vibrations(), 0) << "warning hits never vibrate";
  EXPECT_TRUE(popups_shown().empty());
  const int before = controller().score;
  // The earlier sequences have hidden all four images, so one is switched on by hand to give the
  // fourth hit something to hide.
  object("warningimage3").set_active(true);
  // The fourth hit destroys the tower, so from here on the test uses the Ref t and no longer the
  // reference tower.
  swing_in(names::tags::Hammer, 0.0f);
  EXPECT_FALSE(t);
  EXPECT_EQ(controller().score, before + 30);
  EXPECT_EQ(Explosion2::count1, 0);
  EXPECT_TRUE(all_warnings(false)) << "the fourth hit hides them";
  EXPECT_EQ(vibrations(), 1);
  EXPECT_EQ(popups_shown(), std::vector<std::string>{"scoreimagelarge"});
}

TEST_F(Buildings, WarningsGoOffHalfASecondAfterEachHit) {
  controller().Addacore(Explosion2::kGateScore);
  building<Explosion2>("Tower", 0.0f);
  frames(1);
  auto frame = [this] { return engine().time().frame; };
  // Runs up to an absolute frame number, which must not be in the past. The second hit therefore
  // has to land within 29 frames of the first.
  auto run_to = [&](std::int64_t f) { frames(static_cast<int>(f - frame())); };
  swing_in(names::tags::Hammer, 0.0f);
  const std::int64_t first = frame();
  swing_out(names::tags::Hammer);
  frames(5);
  swing_in(names::tags::Hammer, 0.0f);
  const std::int64_t second = frame();
  ASSERT_EQ(Explosion2::count1, 2);
  run_to(first + 29);
  EXPECT_TRUE(all_warnings(true));
  run_to(first + 30);
  EXPECT_TRUE(all_warnings(false)) << "the first hit's sequence hides them at its own time";
  // Switched back on because the first sequence has just hidden all four; otherwise the second
  // one's effect could not be seen.
  object("warningimage1").set_active(true);
  run_to(second + 29);
  EXPECT_TRUE(active("warningimage1"));
  run_to(second + 30);
  EXPECT_FALSE(active("warningimage1")) << "the second hit's sequence hides them again";
}

// Three warnings on one tower and a hit on another break the second; the first starts over.
TEST_F(Buildings, LargeBuildingsShareOneCounter) {
  controller().Addacore(Explosion2::kGateScore);
  Ref<SceneObject> a = building<Explosion2>("TowerA", 0.0f).object();
  Ref<SceneObject> b = building<Explosion2>("TowerB", 20.0f).object();
  frames(1);
  // Three hits on A bring the shared count to 3, so the first hit on B counts as the fourth: B
  // breaks, pays 30 and sets the count to 0. The next hit on A is then number 1.
  for (int hit = 0; hit < 3; ++hit) strike(names::tags::Hammer, 0.0f);
  EXPECT_EQ(Explosion2::count1, 3);
  strike(names::tags::Hammer, 20.0f);
  EXPECT_FALSE(b);
  EXPECT_TRUE(a);
  EXPECT_EQ(controller().score, Explosion2::kGateScore + 30);
  strike(names::tags::Hammer, 0.0f);
  EXPECT_EQ(Explosion2::count1, 1) << "warning hit 1 again";
  EXPECT_TRUE(a);
}

// A rival's hit breaks the tower at once, whatever the count, and changes neither the count nor
// the score. The tower's own sequence was to hide the images after 0.5 s, so when the tower goes
// first they stay on, even 60 frames later.
TEST_F(Buildings, RivalBreakLeavesTheCounterAndCanStrandWarnings) {
  controller().Addacore(Explosion2::kGateScore);
  Ref<SceneObject> tower = building<Explosion2>("Tower", 0.0f).object();
  frames(1);
  swing_in(names::tags::Hammer, 0.0f);
  swing_out(names::tags::Hammer);
  EXPECT_EQ(Explosion2::count1, 1);
  strike(names::tags::Hammer1, 0.0f);  // within 0.5 s of the warning
  EXPECT_FALSE(tower);
  EXPECT_EQ(Explosion2::count1, 1);
  EXPECT_EQ(controller().score, Explosion2::kGateScore);
  frames(60);
  EXPECT_TRUE(all_warnings(true)) << "its sequence ended with it";
}

// The counter is the process's: it survives a reload, and only a fresh process clears it.
TEST_F(Buildings, CounterSurvivesASceneReload) {
  controller().Addacore(Explosion2::kGateScore);
  building<Explosion2>("Tower", 0.0f);
  frames(1);
  // Two warning hits leave the count at 2. After the reload the closed gate ignores one hit, then
  // the open gate takes the third, which leaves the tower standing, and the fourth, which breaks
  // it.
  strike(names::tags::Hammer, 0.0f);
  strike(names::tags::Hammer, 0.0f);
  engine().load_scene_now(names::scenes::Demo);
  Explosion2& fresh = building<Explosion2>("Tower", 0.0f);
  Ref<SceneObject> tower = fresh.object();
  frames(1);
  EXPECT_TRUE(fresh.gate_closed()) << "a newly loaded building starts closed";
  strike(names::tags::Hammer, 0.0f);
  EXPECT_EQ(Explosion2::count1, 2) << "closed again until the new match reaches 300";
  controller().Addacore(Explosion2::kGateScore);
  frames(1);
  strike(names::tags::Hammer, 0.0f);
  EXPECT_TRUE(tower);
  strike(names::tags::Hammer, 0.0f);
  EXPECT_FALSE(tower) << "the second hit of the new match is the fourth";
  EXPECT_EQ(Explosion2::count1, 0);

  // The break has just set the count to 0, so it is raised by hand to give the reset something to
  // clear.
  Explosion2::count1 = 3;
  scenes::reset_process_state();
  EXPECT_EQ(Explosion2::count1, 0);
}

}  // namespace
}  // namespace wy::test
