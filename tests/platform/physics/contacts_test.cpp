// Contact callbacks through real steps: which pairs report, when, and in what order.
#include <functional>

#include "platform/physics/physics_fixture.hpp"

namespace wy::test {
namespace {

using Record = std::vector<std::string>;

// Runs small scenes of box colliders through engine frames and compares the contact lines recorded
// by probed objects with exact, ordered lists, so a missing, doubled or misplaced callback fails.
// The table-driven cases share a Block and a Mover: a case builds them, then alternates an action
// with one frame and a check. The tests after the table build their own scenes for landing, late
// additions, delivery order, compound bodies and the grid of still colliders. Objects are found
// again by name, so the names used in building, in lookups and in the expected lines must agree,
// and a lookup needs its object to exist.
SceneObject& named(Engine& engine, const char* name) { return *engine.find(name); }

// A static block and a second collider ("Mover") that starts 3 units away.
struct ContactCase {
  const char* name;
  std::function<void(PhysicsFixture&)> build;
  // An empty Record is a demand too: that frame must deliver nothing.
  std::vector<std::pair<std::function<void(PhysicsFixture&)>, Record>> steps;  // action, then one frame
};

void block(PhysicsFixture& f) { f.probe(f.make_box("Block", {0.0f, 0.0f, 0.0f})); }
// A block like the arena's ground, which meets only debris.
void ground_block(PhysicsFixture& f) {
  block(f);
  // Silences kinematic movers and also triggers without a body, as the cases built on this show; a
  // dynamic box still lands on such a collider, which a test further down checks.
  named(f.engine, "Block").get<BoxCollider>()->meets_kinematic = false;
}

// Without the kinematic flag the box gets no body at all and is just a collider that the test
// moves about. Both boxes are 1 wide, so at x = 3 their faces are 2 apart.
void mover(PhysicsFixture& f, bool trigger, bool kinematic) {
  SceneObject& m = f.make_box("Mover", {3.0f, 0.0f, 0.0f});
  m.get<BoxCollider>()->is_trigger = trigger;
  if (kinematic) f.make_kinematic(m);
  f.probe(m);
}

// A block and a mover on contact layers of their own: the block's layer and what it meets.
auto layered(std::uint32_t block_layer, std::uint32_t block_meets, std::uint32_t mover_layer, std::uint32_t mover_meets,
             bool trigger) {
  // Captures by value, because the returned function is kept in the case table and runs long after
  // this call has ended.
  return [=](PhysicsFixture& f) {
    block(f);
    mover(f, trigger, true);
    auto& b = *named(f.engine, "Block").get<BoxCollider>();
    auto& m = *named(f.engine, "Mover").get<BoxCollider>();
    // A pair reports when each side's meets mask holds the other's layer. Block 2 meeting ~0 and
    // mover 8 meeting 2 agree both ways; with block 2 and a mover meeting ~2, the mover's mask
    // gives 2 & ~2 = 0 and the pair stays silent, though the block would accept it.
    b.layer = block_layer;
    b.meets = block_meets;
    m.layer = mover_layer;
    m.meets = mover_meets;
  };
}

// Looks the mover up when the step runs, since it does not exist yet when the table is built. The
// faces touch at x = 1: 0.8 overlaps by 0.2, 0.99 by 0.01, and 1.01 leaves a gap of 0.01.
auto move_to(float x) {
  return [x](PhysicsFixture& f) { named(f.engine, "Mover").set_position({x, 0.0f, 0.0f}); };
}
// A frame without a change: a lasting overlap must not enter again, and a collider switched off
// must not send a late exit.
void nothing(PhysicsFixture&) {}
// Switches the collider alone; the object stays active, unlike in the case that uses set_active.
void switch_mover(PhysicsFixture& f, bool on) { named(f.engine, "Mover").get<BoxCollider>()->set_enabled(on); }

// Block's line comes first, and Block is made first in every build. These four lists must stay
// above the case table, which copies them while the file's globals are initialised in order.
const Record kSolidEnter = {"Block collision-enter Mover", "Mover collision-enter Block"};
const Record kSolidExit = {"Block collision-exit Mover", "Mover collision-exit Block"};
const Record kTriggerEnter = {"Block trigger-enter Mover", "Mover trigger-enter Block"};
const Record kTriggerExit = {"Block trigger-exit Mover", "Mover trigger-exit Block"};

// The fixture already brings the test base class, so the parameter comes from the bare interface;
// TestWithParam would bring in that base a second time.
class ContactCases : public PhysicsFixture, public ::testing::WithParamInterface<ContactCase> {};

// Each case gets a fresh fixture, and its steps build on one another: what an earlier step left
// touching decides what the next one may report.
TEST_P(ContactCases, ReportEnterExitOrNothing) {
  GetParam().build(*this);
  frames(1);
  // Stops the case here if the pair already reports, since the enters expected later would then
  // mean nothing.
  ASSERT_EQ(take_contacts(), Record{}) << "apart at the start";
  int step = 0;
  for (const auto& [action, expected] : GetParam().steps) {
    action(*this);
    frames(1);
    // Goes on after a mismatch, so one run shows all the failing steps, counted from 0.
    EXPECT_EQ(take_contacts(), expected) << "step " << step;
    ++step;
  }
}

// Three rules run through the table. Leaving by movement reports an exit, but switching off,
// deactivating or destroying ends a contact silently, and coming back reports a new enter, even
// within a single frame. Changes made while a collider is off take effect on its return: grown to
// 2 units at x = 1.5, the mover spans 0.5 to 2.5 and enters at the block's face. Without a body, a
// moved trigger still reports, while a moved solid does not.
const ContactCase kContactCases[] = {
    {"TriggerMovesIntoStatic",
     [](auto& f) { block(f), mover(f, true, true); },
     {{move_to(0.8f), kTriggerEnter}, {nothing, {}}, {move_to(3.0f), kTriggerExit}}},
    {"KinematicMovesIntoStatic",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(0.9f), kSolidEnter}, {move_to(0.8f), {}}, {move_to(3.0f), kSolidExit}}},
    // Pulled back a hair: the engine keeps tracking the point at a small positive distance,
    // which is a near miss, not a contact.
    {"NearMissAfterTouchingIsAnExit",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(0.99f), kSolidEnter}, {move_to(1.01f), kSolidExit}, {move_to(1.005f), {}}}},
    {"NearMissOfATriggerAfterTouchingIsAnExit",
     [](auto& f) { block(f), mover(f, true, true); },
     {{move_to(0.99f), kTriggerEnter}, {move_to(1.01f), kTriggerExit}}},
    {"BodylessMoverIntoStaticReportsNoCollision",
     [](auto& f) { block(f), mover(f, false, false); },
     {{move_to(0.8f), {}}, {move_to(3.0f), {}}}},
    {"BodylessTriggerMovedIntoStaticReports",
     [](auto& f) { block(f), mover(f, true, false); },
     {{move_to(0.8f), kTriggerEnter}, {move_to(3.0f), kTriggerExit}}},
    {"SwitchedOffColliderEndsWithoutExitAndReentersWhenOn",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(0.8f), kSolidEnter},
      {[](auto& f) { named(f.engine, "Mover").template get<BoxCollider>()->set_enabled(false); }, {}},
      {nothing, {}},
      {[](auto& f) { named(f.engine, "Mover").template get<BoxCollider>()->set_enabled(true); }, kSolidEnter}}},
    {"SwitchedOffAndOnInOneFrameReenters",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(0.8f), kSolidEnter}, {[](auto& f) { switch_mover(f, false), switch_mover(f, true); }, kSolidEnter}}},
    // What changed while it was off counts once it is on again.
    {"MovedWhileSwitchedOff",
     [](auto& f) { block(f), mover(f, false, true); },
     {{[](auto& f) { switch_mover(f, false); }, {}},
      {move_to(0.8f), {}},
      {[](auto& f) { switch_mover(f, true); }, kSolidEnter}}},
    {"GrownWhileSwitchedOff",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(1.5f), {}},
      {[](auto& f) { switch_mover(f, false); }, {}},
      {[](auto& f) { named(f.engine, "Mover").template get<BoxCollider>()->size = glm::vec3(2.0f); }, {}},
      {[](auto& f) { switch_mover(f, true); }, kSolidEnter}}},
    {"MadeATriggerWhileSwitchedOff",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(0.8f), kSolidEnter},
      {[](auto& f) { switch_mover(f, false); }, {}},
      {[](auto& f) { named(f.engine, "Mover").template get<BoxCollider>()->is_trigger = true; }, {}},
      {[](auto& f) { switch_mover(f, true); }, kTriggerEnter}}},
    {"DeactivatedObjectEndsWithoutExitAndReentersWhenActive",
     [](auto& f) { block(f), mover(f, true, true); },
     {{move_to(0.8f), kTriggerEnter},
      {[](auto& f) { named(f.engine, "Mover").set_active(false); }, {}},
      {[](auto& f) { named(f.engine, "Mover").set_active(true); }, kTriggerEnter}}},
    {"KinematicMovesIntoGroundThatMeetsOnlyDebris",
     [](auto& f) { ground_block(f), mover(f, false, true); },
     {{move_to(0.8f), {}}, {move_to(3.0f), {}}}},
    {"TriggerMovesIntoGroundThatMeetsOnlyDebris",
     [](auto& f) { ground_block(f), mover(f, true, true); },
     {{move_to(0.8f), {}}, {move_to(3.0f), {}}}},
    {"BodylessTriggerMovedIntoGroundThatMeetsOnlyDebris",
     [](auto& f) { ground_block(f), mover(f, true, false); },
     {{move_to(0.8f), {}}, {move_to(3.0f), {}}}},
    {"MoverMeetingAllButTheBlocksLayer", layered(2, ~0u, 4, ~2u, false), {{move_to(0.8f), {}}, {move_to(3.0f), {}}}},
    {"BlockMeetingOnlyALayerTheMoverIsNotOn", layered(2, 8, 4, ~0u, false), {{move_to(0.8f), {}}, {move_to(3.0f), {}}}},
    {"TriggerMeetingOnlyTheBlocksLayer",
     layered(2, ~0u, 8, 2, true),
     {{move_to(0.8f), kTriggerEnter}, {move_to(3.0f), kTriggerExit}}},
    {"DestroyedObjectEndsWithoutExit",
     [](auto& f) { block(f), mover(f, false, true); },
     {{move_to(0.8f), kSolidEnter}, {[](auto& f) { f.engine.destroy(named(f.engine, "Mover")); }, {}}}},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, ContactCases, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, DynamicBoxLandingOnTheFloorCollidesOnce) {
  probe(make_floor());
  SceneObject& box = make_box("Box", {0.0f, 2.0f, 0.0f});
  make_dynamic(box);
  probe(box);
  // Long enough to fall and come to rest, so an extra enter or exit from bouncing or settling
  // would lengthen the record.
  simulate(3.0);
  EXPECT_EQ(take_contacts(), (Record{"Floor collision-enter Box", "Box collision-enter Floor"}));
}

TEST_F(PhysicsFixture, AGroundThatMeetsOnlyDebrisHoldsADynamicBox) {
  SceneObject& floor = make_floor();
  floor.get<BoxCollider>()->meets_kinematic = false;
  probe(floor);
  SceneObject& box = make_box("Box", {0.0f, 2.0f, 0.0f});
  make_dynamic(box);
  probe(box);
  simulate(3.0);
  EXPECT_EQ(take_contacts(), (Record{"Floor collision-enter Box", "Box collision-enter Floor"}));
  // The box is 1 high and the floor's top is at y = 0, so its centre rests at 0.5.
  EXPECT_NEAR(box.position().y, 0.5f, 0.05f) << "resting on the floor, not fallen through";
}

TEST_F(PhysicsFixture, StaticTriggerOnStaticSolidNeverReports) {
  probe(make_box("Block", {0.0f, 0.0f, 0.0f}));
  // Spans x 0 to 1 and so overlaps the block by 0.5; the silence comes from neither side having a
  // body or moving, not from a gap.
  SceneObject& zone = make_box("Zone", {0.5f, 0.0f, 0.0f});
  zone.get<BoxCollider>()->is_trigger = true;
  probe(zone);
  simulate(0.5);
  EXPECT_EQ(take_contacts(), Record{});
}

// Neither side moves, so only the search for an added object's pairs can find them: made in
// the middle of a run, between two steps, they report in the next step.
TEST_F(PhysicsFixture, ObjectsAddedBetweenStepsMeetWhatTheyOverlapInTheNextStep) {
  SceneObject& hammer = make_box("Hammer", {0.0f, 0.0f, 0.0f});
  make_kinematic(hammer);
  probe(hammer);
  SceneObject& zone = make_box("Zone", {10.0f, 0.0f, 0.0f});
  zone.get<BoxCollider>()->is_trigger = true;
  probe(zone);
  frames(3);
  // Overlaps the hammer by 0.5. Here the trigger is the newcomer and the body was there before.
  SceneObject& late_zone = make_box("LateZone", {0.5f, 0.0f, 0.0f});
  late_zone.get<BoxCollider>()->is_trigger = true;
  probe(late_zone);
  frames(1);
  EXPECT_EQ(take_contacts(), (Record{"Hammer trigger-enter LateZone", "LateZone trigger-enter Hammer"}));
  // The other way round: a body arrives on a trigger that has stood there for several frames,
  // overlapping it from x = 10 to 10.5.
  SceneObject& late_hammer = make_box("LateHammer", {10.5f, 0.0f, 0.0f});
  make_kinematic(late_hammer);
  probe(late_hammer);
  frames(1);
  EXPECT_EQ(take_contacts(), (Record{"Zone trigger-enter LateHammer", "LateHammer trigger-enter Zone"}));
}

TEST_F(PhysicsFixture, ExitsComeBeforeEntersThenByReceiverAndOther) {
  probe(make_box("Near", {0.0f, 0.0f, 0.0f}));
  probe(make_box("Far", {5.0f, 0.0f, 0.0f}));
  SceneObject& hammer = make_box("Hammer", {5.8f, 0.0f, 0.0f});
  make_kinematic(hammer);
  probe(hammer);
  frames(1);
  EXPECT_EQ(take_contacts(), (Record{"Far collision-enter Hammer", "Hammer collision-enter Far"}));
  // One jump ends the contact with Far and starts the one with Near, so a single delivery holds
  // both kinds. Hammer's exit comes before Near's enter although Near was made before Hammer: the
  // kind sorts first, the receiver second.
  hammer.set_position({0.8f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(take_contacts(), (Record{"Far collision-exit Hammer", "Hammer collision-exit Far",
                                     "Near collision-enter Hammer", "Hammer collision-enter Near"}));
}

// Switches another object off from inside its own callback.
class Deactivator : public Component {
 public:
  explicit Deactivator(SceneObject& target) : target_(target) {}
  void on_collision_enter(const Collision&) override { target_.set_active(false); }

 private:
  // Held by reference, so the target must outlive any callback that can reach this component.
  SceneObject& target_;
};

TEST_F(PhysicsFixture, CallbackSkippedWhenItsSideWasDeactivatedEarlierInTheDelivery) {
  SceneObject& first = make_box("First", {0.0f, 0.0f, 0.0f});
  SceneObject& second = make_box("Second", {0.0f, 0.0f, 1.2f});
  probe(first);
  first.add<Deactivator>(second);
  probe(second);
  // Is 0.4 deep and spans z 0.4 to 0.8, reaching 0.1 into First, which ends at 0.5, and 0.1 into
  // Second, which starts at 0.7.
  SceneObject& hammer = make_box("Hammer", {0.0f, 0.0f, 0.6f}, {1.0f, 1.0f, 0.4f});
  make_kinematic(hammer);
  probe(hammer);
  frames(1);
  // Both pairs begin in the same step, but First's callback comes first and deactivates Second.
  // That drops Second's own callback and also Hammer's about Second; otherwise there would be four
  // lines.
  EXPECT_EQ(take_contacts(), (Record{"First collision-enter Hammer", "Hammer collision-enter First"}));
}

TEST_F(PhysicsFixture, CollisionsComeOncePerPairOfBodiesTriggersOncePerPairOfColliders) {
  // A building of three colliders on one object, struck by a hammer body of two heads.
  SceneObject& building = engine.create("Building");
  // The three unit boxes join into one block from z = -1.5 to 1.5.
  for (float z : {-1.0f, 0.0f, 1.0f}) building.add<BoxCollider>().center = {0.0f, 0.0f, z};
  probe(building);
  SceneObject& hammer = engine.create("Hammer");
  hammer.set_position({0.9f, 0.0f, 0.0f});
  make_kinematic(hammer);
  probe(hammer);
  for (const char* name : {"HeadA", "HeadB"}) {
    SceneObject& head = engine.create(name, &hammer);
    // The fifth letter of the name picks the side: HeadA covers z -1 to 0 and HeadB 0 to 1, so
    // each overlaps two of the building's boxes.
    head.set_local_position({0.0f, 0.0f, name[4] == 'A' ? -0.5f : 0.5f});
    head.add<BoxCollider>();
    probe(head);
  }
  frames(1);
  // Four pairs of colliders overlap, yet the two objects meet once. On the hammer's side the line
  // goes to the object with the body and to the one head whose collider stands for the pair, so
  // HeadB gets none.
  EXPECT_EQ(take_contacts(), (Record{"Building collision-enter Hammer", "Hammer collision-enter Building",
                                     "HeadA collision-enter Building"}));

  // Two tagged parts of a building inside a moving trigger: one enter for each.
  SceneObject& shop = engine.create("Shop");
  shop.set_position({20.0f, 0.0f, 0.0f});
  for (const char* name : {"PartA", "PartB"}) {
    SceneObject& part = engine.create(name, &shop);
    part.set_local_position({0.0f, 0.0f, name[4] == 'A' ? -0.6f : 0.6f});
    part.add<BoxCollider>();
  }
  SceneObject& zone = make_box("Zone", {30.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
  zone.get<BoxCollider>()->is_trigger = true;
  make_kinematic(zone);
  probe(zone);
  frames(1);
  // Empties the record while the zone is still 10 units off, so the next list holds just what its
  // move causes.
  take_contacts();
  zone.set_position({20.0f, 0.0f, 0.0f});
  frames(1);
  // The parts are not probed, so Zone's lines stand alone. It reaches from z = -1 to 1 and so
  // overlaps both parts, which lie at -1.1 to -0.1 and 0.1 to 1.1.
  EXPECT_EQ(take_contacts(), (Record{"Zone trigger-enter PartA", "Zone trigger-enter PartB"}));
}

// Still colliders sit in a grid of cells: a mover meets each wherever it stands, one long
// enough to cross many cells anywhere along it, one made or removed under it at once.
TEST_F(PhysicsFixture, AMoverMeetsEveryStillColliderWhereverBothStand) {
  for (float x : {-61.0f, -20.0f, -3.9f, 4.1f, 59.0f})
    probe(make_box("Block" + std::to_string(int(x)), {x, 0.0f, 0.0f}));
  probe(make_box("Rail", {0.0f, 0.0f, 30.0f}, {400.0f, 1.0f, 1.0f}));
  // Waits 10 units up, clear of all the blocks and the rail. It is not probed, so a meeting shows
  // as one line, from the still side.
  SceneObject& mover = make_box("Mover", {0.0f, 10.0f, 0.0f});
  make_kinematic(mover);
  frames(1);
  ASSERT_EQ(take_contacts(), Record{});
  // Goes to the place for one frame and back up for another, returning what each recorded. Parking
  // again lets the next visit start from no contact.
  const auto visit = [&](const glm::vec3& place) {
    mover.set_position(place);
    frames(1);
    Record met = take_contacts();
    mover.set_position({0.0f, 10.0f, 0.0f});
    frames(1);
    const Record left = take_contacts();
    return std::pair(met, left);
  };
  for (float x : {-61.0f, -20.0f, -3.9f, 4.1f, 59.0f}) {
    // The cast drops the fraction, so -3.9 gives "Block-3" and 4.1 gives "Block4"; it must match
    // the naming above.
    const std::string name = "Block" + std::to_string(int(x));
    EXPECT_EQ(visit({x + 0.8f, 0.0f, 0.0f}),
              std::pair(Record{name + " collision-enter Mover"}, Record{name + " collision-exit Mover"}));
  }
  // The rail spans x -200 to 200 and its near face is at z = 29.5. A mover at z = 29.2 reaches
  // 29.7 and overlaps it by 0.2 anywhere along it.
  for (float x : {-190.0f, -0.5f, 0.5f, 150.0f})
    EXPECT_EQ(visit({x, 0.0f, 29.2f}),
              std::pair(Record{"Rail collision-enter Mover"}, Record{"Rail collision-exit Mover"}))
        << x;

  mover.set_position({-101.0f, 0.0f, -40.0f});
  frames(1);
  // Put down over a mover that stands still, so the new collider has to be found without either
  // side moving.
  SceneObject& late = make_box("Late", {-100.5f, 0.0f, -40.0f});
  probe(late);
  frames(1);
  EXPECT_EQ(take_contacts(), Record{"Late collision-enter Mover"});
  // The sphere sits on Late's far face at x = -100; the mover ends at -100.5, outside the radius
  // of 0.1.
  EXPECT_EQ(world().overlap_sphere({-100.0f, 0.0f, -40.0f}, 0.1f), std::vector<Collider*>{late.get<BoxCollider>()});
  engine.destroy(late);
  frames(1);
  // A destroyed collider has to leave the overlap queries as well as the contacts, and it goes
  // without an exit.
  EXPECT_TRUE(world().overlap_sphere({-100.0f, 0.0f, -40.0f}, 0.1f).empty());
  EXPECT_EQ(take_contacts(), Record{});
}

// The grid's cells 1,024 units apart share one place in it: two blocks that far apart are each
// met only where they stand, and a rail longer than that is met once wherever along it.
TEST_F(PhysicsFixture, StillCollidersAGridWidthApartAreToldApart) {
  probe(make_box("Near", {4.1f, 0.0f, 0.0f}));
  probe(make_box("Far", {4.1f + 1024.0f, 0.0f, 0.0f}));
  probe(make_box("Rail", {640.0f, 0.0f, 30.0f}, {1320.0f, 1.0f, 1.0f}));  // x from -20 to 1300
  SceneObject& mover = make_box("Mover", {0.0f, 10.0f, 0.0f});
  make_kinematic(mover);
  frames(1);
  ASSERT_EQ(take_contacts(), Record{});
  const struct {
    glm::vec3 place;
    const char* met;
  } visits[] = {
      {{4.9f, 0.0f, 0.0f}, "Near"},
      {{4.9f + 1024.0f, 0.0f, 0.0f}, "Far"},
      {{-19.0f, 0.0f, 29.2f}, "Rail"},
      {{1020.0f, 0.0f, 29.2f}, "Rail"},
      {{1299.0f, 0.0f, 29.2f}, "Rail"},
      {{4.9f + 2048.0f, 0.0f, 0.0f}, nullptr},
      {{4.9f - 1024.0f, 0.0f, 0.0f}, nullptr},
  };
  // The last two places lie a whole number of grid widths from Near, so they share its place in
  // the grid though nothing stands there. Comparing whole lists also catches a long rail reported
  // twice.
  for (const auto& visit : visits) {
    mover.set_position(visit.place);
    frames(1);
    const Record expected = visit.met != nullptr ? Record{std::string(visit.met) + " collision-enter Mover"} : Record{};
    EXPECT_EQ(take_contacts(), expected) << visit.place.x;
    // The sphere is centred on the mover, so it finds the mover itself and, 0.3 away, the face of
    // whatever was met.
    const auto found = world().overlap_sphere(visit.place, 0.6f);
    EXPECT_EQ(found.size(), visit.met != nullptr ? 2u : 1u) << "the mover and what it met, " << visit.place.x;
    mover.set_position({0.0f, 10.0f, 0.0f});
    frames(1);
    // Drops the exit caused by parking, or it would show up in the next visit's list.
    take_contacts();
  }
}

TEST_F(PhysicsFixture, CollisionNamesTheOtherBodysObjectAndTheTriggerTheOtherCollider) {
  SceneObject& block = make_box("Block", {0.0f, 0.0f, 0.0f});
  struct Names : Component {
    std::vector<std::string> seen;
    void on_collision_enter(const Collision& c) override {
      // Writes the other object, the collider's object and the body's object, with "-" where there
      // is no body.
      seen.push_back(c.other_object->name() + "/" + c.other_collider->object().name() + "/" +
                     (c.other_body != nullptr ? c.other_body->object().name() : "-"));
    }
  };
  auto& names = block.add<Names>();
  SceneObject& truck = engine.create("Truck");
  truck.set_position({0.0f, 0.0f, 2.0f});
  make_kinematic(truck);
  SceneObject& bumper = engine.create("Bumper", &truck);
  // Puts the bumper's centre at z = 0.8, so it spans 0.3 to 1.3 and reaches 0.2 into the block.
  // The truck has the body but no collider, which keeps the two names apart.
  bumper.set_local_position({0.0f, 0.0f, -1.2f});
  bumper.add<BoxCollider>();
  frames(1);
  EXPECT_EQ(names.seen, std::vector<std::string>{"Truck/Bumper/Truck"});
}

}  // namespace
}  // namespace wy::test
