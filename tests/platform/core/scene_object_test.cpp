// Scene objects: transforms through parents in the game's left-handed frame (x right, y up,
// z forward), moving and turning in own axes, facing a point, finding and handles.
#include "platform/core/scene_object.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace wy {
namespace {

// Tolerance per component. Tests whose values pass through more arithmetic give near a looser one
// of their own: 1e-3 for angles read back, 1e-4 for a position set through a parent chain.
constexpr float kEps = 1e-5f;

// std::to_string prints six decimals, so a miss just above kEps still shows in the failure
// message.
std::string text(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
  // Compares axis by axis, not by distance, so an error just under eps on all three axes still
  // passes. A NaN component fails, because no comparison with NaN is true.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text(actual) << " is not " << text(expected);
}

// Turns about y alone; positive degrees take +z toward +x, so yaw(90) * kForward is +x and the
// right axis becomes world -z.
glm::quat yaw(float degrees) { return euler_degrees({0.0f, degrees, 0.0f}); }

// The engine starts with an empty scene list, so a test sees only the objects it creates.
// GoogleTest builds a new fixture for each test, so names and tags don't carry over from one to
// the next.
class SceneObjects : public ::testing::Test {
 protected:
  Engine engine{SceneList{}};
};

// Reads a child's world values through its parent, then writes world values back, so both
// directions of the conversion are held to the same table.
TEST_F(SceneObjects, WorldPlaceAndAxesThroughAParent) {
  // The first five values are inputs in local terms; position, forward and up are what the child
  // must then report in the world.
  struct Case {
    const char* what;
    glm::vec3 parent_position;
    glm::vec3 parent_degrees;
    float parent_scale;
    glm::vec3 local_position;
    glm::vec3 local_degrees;
    glm::vec3 position;
    glm::vec3 forward;
    glm::vec3 up;
  };
  // In the scale row the child's (0, 0, 1) doubles to (0, 0, 2) and the right turn takes it to (2,
  // 0, 0), while forward stays one unit long. In the last row the child's roll of 90 takes up from
  // +y to -x, and the parent's heading then takes -x to +z; applied the other way round, up would
  // end elsewhere.
  const Case cases[] = {
      {"plain offset", {1, 2, 3}, {0, 0, 0}, 1, {1, 0, -1}, {0, 0, 0}, {2, 2, 2}, {0, 0, 1}, {0, 1, 0}},
      {"parent turned right", {10, 0, 0}, {0, 90, 0}, 1, {0, 0, 1}, {0, 0, 0}, {11, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"parent scale moves the child, not its axes",
       {0, 0, 0},
       {0, 90, 0},
       2,
       {0, 0, 1},
       {0, 0, 0},
       {2, 0, 0},
       {1, 0, 0},
       {0, 1, 0}},
      {"turns add up", {0, 0, 0}, {0, 90, 0}, 1, {0, 0, 0}, {0, 90, 0}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {"positive pitch tips forward down",
       {0, 0, 0},
       {90, 0, 0},
       1,
       {0, 0, 1},
       {0, 0, 0},
       {0, -1, 0},
       {0, -1, 0},
       {0, 0, 1}},
      {"roll then heading", {0, 0, 0}, {0, 90, 0}, 1, {0, 1, 0}, {0, 0, 90}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Rows pile up objects of the same names in one engine, which does no harm as they are used by
    // reference and not looked up.
    SceneObject& parent = engine.create("parent");
    SceneObject& child = engine.create("child", &parent);
    parent.set_local_position(c.parent_position);
    parent.set_local_rotation(euler_degrees(c.parent_degrees));
    parent.set_local_scale(c.parent_scale);
    child.set_local_position(c.local_position);
    child.set_local_rotation(euler_degrees(c.local_degrees));
    EXPECT_TRUE(near(child.position(), c.position)) << c.what;
    EXPECT_TRUE(near(child.forward(), c.forward)) << c.what;
    EXPECT_TRUE(near(child.up(), c.up)) << c.what;

    // Setting the world values back through the parent lands on the same local ones.
    const glm::vec3 local = child.local_position();
    // The expected world position goes in rather than the one read, so an error in reading can't
    // cancel the same error in writing.
    child.set_position(c.position);
    EXPECT_TRUE(near(child.local_position(), local)) << c.what;
    // Writing back the rotation just read has to take the parent's turn out again; stored as it
    // is, it would count that turn twice and forward would change in the turned rows.
    child.set_rotation(child.rotation());
    EXPECT_TRUE(near(child.forward(), c.forward)) << c.what;
    // A place unrelated to the row. Under the parent turned 90 and scaled by 2 the local position
    // has to become (-3.5, 3, 2.5): scaled that is (-7, 6, 5), and turned it is (5, 6, 7).
    child.set_position({5, 6, 7});
    EXPECT_TRUE(near(child.position(), {5, 6, 7})) << c.what;
  }
}

// The comparison doesn't wrap around, so angles have to come back from 0 up to 360: 270 not as
// -90, and 0 not as nearly 360. Pitch stays below 90, where heading and roll can no longer be told
// apart.
TEST_F(SceneObjects, AnglesReadBackAsSet) {
  for (const glm::vec3 degrees : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(10, 270, 0),
                                  glm::vec3(0, 0, 350), glm::vec3(80, 120, 200)})
    EXPECT_TRUE(near(to_euler_degrees(euler_degrees(degrees)), degrees, 1e-3f)) << text(degrees);
}

// Steps are in world units along the object's own axes. With the parent's scale of 3 or its own of
// 5 multiplied in, the first step would end at x = 3 or 5 instead of 1.
TEST_F(SceneObjects, TranslateMovesInOwnAxesWithoutScale) {
  SceneObject& parent = engine.create("parent");
  parent.set_local_scale(3.0f);
  parent.set_local_rotation(yaw(90));
  SceneObject& truck = engine.create("truck", &parent);
  truck.set_local_scale(5.0f);
  truck.translate({0, 0, 1});  // forward is world +x
  EXPECT_TRUE(near(truck.position(), {1, 0, 0}));
  truck.translate({1, 0, 0});  // right is world -z
  EXPECT_TRUE(near(truck.position(), {1, 0, -1}));
  truck.translate({0, 2, 0});
  EXPECT_TRUE(near(truck.position(), {1, 2, -1}));
}

// Each turn adds to the rotation the earlier ones left, so the expectations build on one another
// and the order of the calls matters.
TEST_F(SceneObjects, RotateTurnsInOwnAxes) {
  SceneObject& o = engine.create("o");
  o.rotate({0, 30, 0});  // a positive turn about y turns +z toward +x
  // Forward at heading 30 is (sin 30, 0, cos 30), about (0.5, 0, 0.866).
  EXPECT_TRUE(near(o.forward(), {0.5f, 0, std::sqrt(3.0f) / 2}));
  o.rotate({0, 60, 0});
  EXPECT_TRUE(near(o.forward(), {1, 0, 0}));
  // Pitch about its own right axis (now world -z), not about world x.
  o.rotate({90, 0, 0});
  // Forward was world +x, and a pitch about world x would have left it there. About the own right
  // axis it tips down to -y, and up swings to where forward was.
  EXPECT_TRUE(near(o.forward(), {0, -1, 0}));
  EXPECT_TRUE(near(o.up(), {1, 0, 0}));
  // Many small turns stay a unit rotation.
  for (int i = 0; i < 3600; ++i) o.rotate({0.1f, 0.7f, 0.3f});
  // Each turn multiplies quaternions, so rounding could add up over 3600 of them; a rotation that
  // is no longer of unit length would distort what it turns.
  EXPECT_NEAR(glm::length(o.rotation()), 1.0f, 1e-5f);
}

// Covers the plain directions and the two cases where a facing is not fully defined: a point
// straight above or below, and the object's own position.
TEST_F(SceneObjects, LookAtFacesThePointWithWorldUp) {
  struct Case {
    const char* what;
    glm::vec3 position;
    float start_yaw;
    glm::vec3 point;
    glm::vec3 forward;
  };
  // Straight above and below, the direction is parallel to world up, so up can't settle the roll;
  // a right axis taken from their cross product would have zero length. In the last row there is
  // no direction at all, so the heading of 40 has to survive untouched.
  const Case cases[] = {
      {"ahead", {0, 0, 0}, 0, {0, 0, 5}, {0, 0, 1}},
      {"to the right", {0, 0, 0}, 0, {3, 0, 0}, {1, 0, 0}},
      {"behind, from elsewhere", {1, 1, 1}, 0, {1, 1, -9}, {0, 0, -1}},
      {"up and ahead", {0, 0, 0}, 0, {0, 1, 1}, {0, 0.70710678f, 0.70710678f}},
      {"straight above", {2, 0, 2}, 40, {2, 7, 2}, {0, 1, 0}},
      {"straight below", {2, 0, 2}, 40, {2, -3, 2}, {0, -1, 0}},
      {"its own position changes nothing", {2, 0, 2}, 40, {2, 0, 2}, yaw(40) * kForward},
  };
  for (const Case& c : cases) {
    SceneObject& o = engine.create("o");
    o.set_position(c.position);
    o.set_rotation(yaw(c.start_yaw));
    o.look_at(c.point);
    EXPECT_TRUE(near(o.forward(), c.forward)) << c.what;
    EXPECT_NEAR(glm::length(o.rotation()), 1.0f, 1e-5f) << c.what;
    // No roll: the right axis stays level, and up points upward unless looking straight up/down.
    EXPECT_NEAR(o.right().y, 0.0f, kEps) << c.what;
    // When looking straight up or down, the object's up axis lies level and its y is about 0, so
    // the sign is only checked for the other rows. The row up and ahead, with forward.y at 0.707,
    // is still included.
    if (std::abs(c.forward.y) < 0.99f) {
      EXPECT_GT(o.up().y, 0.0f) << c.what;
    }
  }
}

// The point is given in world terms, so both the camera's place and the resulting rotation have to
// be converted through the parent.
TEST_F(SceneObjects, LookAtUnderATurnedParentUsesWorldPlaces) {
  SceneObject& parent = engine.create("parent");
  parent.set_local_rotation(yaw(90));
  parent.set_local_position({10, 0, 0});
  SceneObject& camera = engine.create("camera", &parent);
  // The parent's heading of 90 takes (0, 0, -4) to (-4, 0, 0), and its place at x = 10 makes that
  // 6.
  camera.set_local_position({0, 0, -4});  // world (6, 0, 0)
  // The point lies ahead along world +z, so the camera's local rotation has to cancel the parent's
  // 90 degrees; used as a local rotation, the same facing would look along world +x.
  camera.look_at({6, 0, 10});
  EXPECT_TRUE(near(camera.forward(), {0, 0, 1}));
}

// Needs no engine, since move_towards works on plain vectors.
TEST(MoveTowards, StepsTowardATargetAndLandsOnIt) {
  struct Case {
    const char* what;
    glm::vec3 current;
    glm::vec3 target;
    float step;
    glm::vec3 expected;
  };
  // (3, 4, 0) is 5 away, so a step of 1 covers a fifth of it: (0.6, 0.8, 0). A step that reaches
  // the target lands on it and doesn't pass it. When already there the distance is 0, and dividing
  // by it would give NaN, which near rejects.
  const Case cases[] = {
      {"already there", {1, 2, 3}, {1, 2, 3}, 0.5f, {1, 2, 3}},
      {"within reach", {0, 0, 0}, {0, 0, 0.3f}, 0.5f, {0, 0, 0.3f}},
      {"exactly one step away", {0, 0, 0}, {3, 4, 0}, 5.0f, {3, 4, 0}},
      {"one step along the way", {0, 0, 0}, {3, 4, 0}, 1.0f, {0.6f, 0.8f, 0}},
      {"no step", {1, 0, 0}, {5, 0, 0}, 0.0f, {1, 0, 0}},
      {"a negative step backs away", {1, 0, 0}, {5, 0, 0}, -2.0f, {-1, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(move_towards(c.current, c.target, c.step), c.expected)) << c.what;
}

// The two searches follow different rules: by name inactive objects count too, while by tag an
// object must be active in the hierarchy and not waiting to be destroyed. Both give objects in the
// order they were created.
TEST_F(SceneObjects, FindByNameAndTag) {
  SceneObject& first = engine.create("crate");
  SceneObject& second = engine.create("crate");
  first.set_active(false);
  EXPECT_EQ(engine.find("crate"), &first);  // by name, active or not, first made first
  EXPECT_EQ(engine.find_all("crate"), (std::vector<SceneObject*>{&first, &second}));
  EXPECT_EQ(engine.find("Crate"), nullptr);  // exact names

  SceneObject& hidden = engine.create("hidden");
  SceneObject& parent = engine.create("parent");
  SceneObject& under_hidden = engine.create("under hidden", &parent);
  SceneObject& shown = engine.create("shown");
  SceneObject& doomed = engine.create("doomed");
  // All four get the tag, but three must stay out of the result, each for its own reason: its own
  // state, its parent's state, and a pending destroy.
  for (SceneObject* o : {&hidden, &under_hidden, &shown, &doomed}) o->set_tag("Enemy");
  hidden.set_active(false);
  parent.set_active(false);
  // No frame runs in this test, so the object still exists when the searches run; they have to
  // skip it from the moment it is marked.
  engine.destroy(doomed);
  EXPECT_EQ(engine.find_with_tag("Enemy"), &shown);
  EXPECT_EQ(engine.find_all_with_tag("Enemy"), std::vector<SceneObject*>{&shown});
  EXPECT_EQ(engine.find_with_tag("enemy"), nullptr);
  parent.set_active(true);
  // The child's own state was never changed, so turning the parent back on is enough to bring it
  // back, ahead of the object made after it.
  EXPECT_EQ(engine.find_all_with_tag("Enemy"), (std::vector<SceneObject*>{&under_hidden, &shown}));
  under_hidden.set_tag("Friend");
  EXPECT_EQ(engine.find_all_with_tag("Enemy"), std::vector<SceneObject*>{&shown});
  EXPECT_EQ(engine.find_with_tag("Friend"), &under_hidden);
  under_hidden.set_tag("Enemy");  // back in its place by creation, not by the retag
  hidden.set_active(true);
  EXPECT_EQ(engine.find_all_with_tag("Enemy"), (std::vector<SceneObject*>{&hidden, &under_hidden, &shown}));
  // The first crate carries the default tag as well but is inactive, so the next one made is
  // found.
  EXPECT_EQ(engine.find_with_tag("Untagged"), &second);  // the default tag, on the first active
}

// Whatever changes a parent or an active state, every object below reads its state in the
// hierarchy as the chain of its ancestors has it.
TEST_F(SceneObjects, ActiveInTheHierarchyFollowsEveryChangeAbove) {
  SceneObject& root = engine.create("root");
  SceneObject& middle = engine.create("middle", &root);
  SceneObject& leaf = engine.create("leaf", &middle);
  SceneObject& other = engine.create("other");
  // The steps run in order on the same four objects, and each expectation depends on the state the
  // earlier steps left. An object keeps its own state under an inactive parent: the leaf switched
  // on below an inactive chain shows it only one step later, when the middle leaves that chain.
  const struct {
    const char* name;
    std::function<void()> change;
    bool middle_active;
    bool leaf_active;
  } steps[] = {
      {"root off", [&] { root.set_active(false); }, false, false},
      {"middle off under an inactive root", [&] { middle.set_active(false); }, false, false},
      {"root on, middle still off", [&] { root.set_active(true); }, false, false},
      {"middle on", [&] { middle.set_active(true); }, true, true},
      {"other off", [&] { other.set_active(false); }, true, true},
      {"middle moved under inactive other", [&] { middle.set_parent(&other); }, false, false},
      {"other on", [&] { other.set_active(true); }, true, true},
      {"leaf off", [&] { leaf.set_active(false); }, true, false},
      {"other off again", [&] { other.set_active(false); }, false, false},
      {"leaf on under an inactive chain", [&] { leaf.set_active(true); }, false, false},
      {"middle back to the top", [&] { middle.set_parent(nullptr); }, true, true},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(middle.active_in_hierarchy(), step.middle_active) << step.name;
    EXPECT_EQ(leaf.active_in_hierarchy(), step.leaf_active) << step.name;
  }
  // The steps leave other switched off, so an object created under it has to start inactive in the
  // hierarchy without any later change to tell it so.
  SceneObject& made_below = engine.create("made below", &other);
  EXPECT_FALSE(made_below.active_in_hierarchy());
}

// The world values of an object read, then something changed up its chain or on it: each value
// reads afterwards exactly as on a chain built fresh with the final local values.
TEST_F(SceneObjects, WorldValuesReadAfterAChangeAboveAreNeverStale) {
  // Local values as the setters take them; the scale is per axis here, unlike the single number in
  // the first test.
  struct Local {
    glm::vec3 position;
    glm::vec3 degrees;
    glm::vec3 scale;
  };
  const auto place = [](SceneObject& o, const Local& l) {
    o.set_local_position(l.position);
    o.set_local_rotation(euler_degrees(l.degrees));
    o.set_local_scale(l.scale);
  };
  const Local top{{1, 2, 3}, {0, 30, 0}, {2, 2, 2}};
  // The uneven scale between turned objects makes the order of scaling and turning matter, so a
  // chain combined in the wrong order gives other numbers.
  const Local middle{{0, 1, 4}, {10, 0, 20}, {1, 0.5f, 1}};
  const Local leaf{{-2, 0, 1}, {0, 0, 45}, {1, 1, 3}};
  const Local other{{7, -1, 0}, {0, -90, 10}, {0.5f, 0.5f, 0.5f}};
  using Change = std::function<void(SceneObject & top, SceneObject & middle, SceneObject & leaf, SceneObject & other)>;
  // Each change gets the whole set of objects and touches one of them. Together they cover moves,
  // turns, scales, world setters and new parents above the leaf, a change on the leaf, and one
  // outside its chain that must not disturb it.
  const struct {
    const char* what;
    Change change;
  } changes[] = {
      {"top moved",
       [](SceneObject& t, SceneObject&, SceneObject&, SceneObject&) {
         t.set_local_position({5, 0, 5});
       }},
      {"top turned",
       [](SceneObject& t, SceneObject&, SceneObject&, SceneObject&) {
         t.set_local_rotation(euler_degrees({0, 75, 5}));
       }},
      {"top scaled", [](SceneObject& t, SceneObject&, SceneObject&, SceneObject&) { t.set_local_scale(3.0f); }},
      {"middle placed in the world",
       [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) {
         m.set_position({9, 9, 9});
       }},
      {"middle turned in the world",
       [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) {
         m.set_rotation(euler_degrees({0, 0, 60}));
       }},
      {"middle moved under another",
       [](SceneObject&, SceneObject& m, SceneObject&, SceneObject& o) { m.set_parent(&o); }},
      {"middle taken to the top",
       [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.set_parent(nullptr); }},
      {"the leaf itself turned",
       [](SceneObject&, SceneObject&, SceneObject& l, SceneObject&) {
         l.rotate({0, 90, 0});
       }},
      {"other moved, nothing above the leaf",
       [](SceneObject&, SceneObject&, SceneObject&, SceneObject& o) {
         o.set_local_position({0, 0, 0});
       }},
  };
  // What was read before the change: all of it, or one value alone.
  const std::function<void(const SceneObject&)> reads[] = {
      [](const SceneObject& o) {
        (void)o.world_matrix();
        (void)o.position();
        (void)o.rotation();
        (void)o.lossy_scale();
      },
      [](const SceneObject& o) { (void)o.position(); },
      [](const SceneObject& o) { (void)o.rotation(); },
      [](const SceneObject& o) { (void)o.lossy_scale(); },
  };
  for (const auto& c : changes) {
    // Every change is tried after every way of reading. After one value alone is read, the others
    // may not have been worked out yet, so marking things out of date can go wrong in ways that a
    // full read beforehand would hide.
    for (std::size_t r = 0; r < std::size(reads); ++r) {
      SceneObject& t = engine.create("top");
      SceneObject& m = engine.create("middle", &t);
      SceneObject& l = engine.create("leaf", &m);
      SceneObject& o = engine.create("other");
      for (const auto& [object, local] : {std::pair{&t, top}, {&m, middle}, {&l, leaf}, {&o, other}})
        place(*object, local);
      // Without these reads there would be nothing worked out before the change that could go
      // stale, and the comparison below would prove little.
      for (SceneObject* object : {&t, &m, &l}) reads[r](*object);
      c.change(t, m, l, o);

      // The same chain made afresh from the local values it has now.
      std::vector<SceneObject*> fresh;
      // Parents have to be copied before their children. The other object comes first because the
      // middle may hang under it by now, and the leaf comes last so that fresh.back() is its copy.
      for (SceneObject* object : {&o, &t, &m, &l}) {
        SceneObject* parent = nullptr;
        // Finds the copy of the parent by name among this round's copies, where the four names
        // differ. The engine also holds the originals and the objects of earlier rounds under the
        // same names, so a search there could return the wrong one. No match leaves the copy at
        // the top.
        for (std::size_t k = 0; k < fresh.size(); ++k)
          if (object->parent() != nullptr && object->parent()->name() == fresh[k]->name()) parent = fresh[k];
        SceneObject& copy = engine.create(object->name(), parent);
        copy.set_local_position(object->local_position());
        copy.set_local_rotation(object->local_rotation());
        copy.set_local_scale(object->local_scale());
        fresh.push_back(&copy);
      }
      const SceneObject& again = *fresh.back();
      const std::string what = std::string(c.what) + ", read before: " + std::to_string(r);
      // Compared exactly, with no tolerance: both chains hold the same local values, so the same
      // arithmetic must give the same bits, and even a small leftover from before the change shows
      // up.
      EXPECT_EQ(l.world_matrix(), again.world_matrix()) << what;
      EXPECT_EQ(l.position(), again.position()) << what;
      EXPECT_EQ(l.rotation(), again.rotation()) << what;
      EXPECT_EQ(l.lossy_scale(), again.lossy_scale()) << what;
      EXPECT_EQ(l.forward(), again.forward()) << what;
      l.set_position({1, 1, 1});  // through the middle's inverse, which may have been kept too
      EXPECT_TRUE(near(l.position(), {1, 1, 1}, 1e-4f)) << what;
    }
  }
}

// Carries no data; it serves as a component to hold a Ref to, and as a type that no object in the
// component search has.
class Marker : public Component {};

// Kinds of component for the searches by type: a base, two types below it, one below those,
// one apart, and an interface that is no component.
class Part : public Component {};
class Wheel : public Part {};
class Hammer : public Part {};
class BigWheel : public Wheel {};
class Light : public Component {};
// Not derived from Component, so a search for it can't be answered by walking up from a component
// type alone; it has to look at the whole object.
class Breaks {
 public:
  virtual ~Breaks() = default;
};
// Breaks is the second base, so its part of a crate can have another address than the Component
// part.
class Crate : public Component, public Breaks {};

// Truck, cab and axle form one chain, which lets the same objects serve the searches upward and
// the collecting downward.
TEST_F(SceneObjects, ComponentsAreFoundByTheirOwnTypeOrAnyAbove) {
  // Objects searched one after another, so the later searches meet types the earlier ones
  // have already told apart.
  SceneObject& lamp = engine.create("lamp");
  Light& light = lamp.add<Light>();
  SceneObject& truck = engine.create("truck");
  Light& headlight = truck.add<Light>();
  Hammer& hammer = truck.add<Hammer>();
  BigWheel& wheel = truck.add<BigWheel>();
  SceneObject& cab = engine.create("cab", &truck);
  Crate& crate = cab.add<Crate>();
  SceneObject& axle = engine.create("axle", &cab);
  Wheel& small = axle.add<Wheel>();

  // Pointers of different types share one table as plain addresses, so an expected value must be
  // cast to the type searched for, as the interface row does. The braced rows are evaluated from
  // top to bottom, so the row about a type met before relies on the searches above it.
  const struct {
    const char* what;
    const void* found;
    const void* expected;
  } cases[] = {
      {"a base, on an object without one", lamp.get<Part>(), nullptr},
      {"its own type", lamp.get<Light>(), &light},
      {"a base: the first below it in the object's order", truck.get<Part>(), &hammer},
      {"a type two below the base", truck.get<Wheel>(), &wheel},
      {"a type below what is there", truck.get<BigWheel>(), &wheel},
      {"a sibling type", axle.get<Hammer>(), nullptr},
      {"a type below the base, met before as not being one", axle.get<BigWheel>(), nullptr},
      {"the same type on another object", axle.get<Wheel>(), &small},
      {"an interface", cab.get<Breaks>(), static_cast<Breaks*>(&crate)},
      {"an interface, on an object without it", truck.get<Breaks>(), nullptr},
      {"any component", lamp.get<Component>(), &light},
      {"in the parents, the nearest", axle.get_in_parents<Part>(), &small},
      {"in the parents, further up", axle.get_in_parents<Light>(), &headlight},
      {"in the parents, nowhere", cab.get_in_parents<Marker>(), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;

  // Collecting starts with the truck's own components in the order they were added and goes on to
  // the axle two levels down. The light and the crate are no Part and stay out.
  std::vector<Part*> parts;
  truck.collect_in_children(parts);
  EXPECT_EQ(parts, (std::vector<Part*>{&hammer, &wheel, &small}));
}

// Destroying only marks an object; it and everything below it stay usable until the frame ends,
// and only then do the refs turn empty.
TEST_F(SceneObjects, RefsGoEmptyWhenTheObjectIsRemoved) {
  SceneObject& parent = engine.create("parent");
  SceneObject& child = engine.create("child", &parent);
  SceneObject& other = engine.create("other");
  SceneObject& leaf = engine.create("leaf", &other);
  const Ref<SceneObject> parent_ref = parent.ref();
  const Ref<SceneObject> child_ref = child.ref();
  const Ref<Marker> marker_ref = child.add<Marker>();
  const Ref<SceneObject> leaf_ref = leaf.ref();
  const Ref<SceneObject> other_ref = other.ref();

  engine.destroy(parent);                // takes its child along
  engine.destroy(leaf);                  // leaves its parent
  EXPECT_EQ(parent_ref.get(), &parent);  // until the end of the frame
  EXPECT_TRUE(marker_ref);
  EXPECT_EQ(engine.find("child"), &child);
  engine.run_frame();

  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(marker_ref);
  EXPECT_EQ(marker_ref.get(), nullptr);
  EXPECT_FALSE(leaf_ref);
  EXPECT_EQ(engine.find("child"), nullptr);
  // Stops the test here if the object is gone, because the next line uses it through a plain
  // reference.
  ASSERT_TRUE(other_ref);
  EXPECT_TRUE(other.children().empty());  // no dangling child left behind
  // Four objects were made; the parent with its child, and the leaf, are gone, which leaves one.
  EXPECT_EQ(engine.objects().size(), 1u);
}

TEST_F(SceneObjects, RefsGoEmptyWhenTheSceneIsUnloaded) {
  // The fixture's engine has no scenes, so this test runs a second one whose scenes each create a
  // single object to recognise them by.
  SceneList scenes;
  scenes.push_back({"Arena", [](Engine& e) { e.create("wall"); }});
  scenes.push_back({"Main_Menu", [](Engine& e) { e.create("button"); }});
  Engine game(std::move(scenes));
  // Loads at once, without a frame, so the wall can be looked up on the next line; load_scene
  // below only asks for the change.
  ASSERT_TRUE(game.load_scene_now("Arena"));
  const Ref<SceneObject> wall = game.find("wall")->ref();
  SceneObject& holder = game.create("holder");
  game.keep_across_loads(holder);
  // Added after its parent was marked as kept, so being kept has to follow from the parent at the
  // time of the load, not from a list made when it was marked.
  SceneObject& held_child = game.create("held child", &holder);
  game.load_scene("Main_Menu");
  EXPECT_TRUE(wall);  // a load waits for the end of the frame
  game.run_frame();
  EXPECT_FALSE(wall);
  EXPECT_EQ(game.active_scene_name(), "Main_Menu");
  EXPECT_EQ(game.find("holder"), &holder);
  EXPECT_EQ(game.find("held child"), &held_child);  // children go with their kept parent
  EXPECT_NE(game.find("button"), nullptr);
  game.load_scene("Nowhere");  // logged and ignored
  game.run_frame();
  EXPECT_EQ(game.active_scene_name(), "Main_Menu");
  EXPECT_TRUE(game.log().contains("Scene 'Nowhere' is not in the build's scene list"));
}

// The pending destroy has to survive the change of scene along with the object, and still fall due
// at its original time.
TEST_F(SceneObjects, ADelayedDestroyOfAKeptObjectOutlivesASceneLoad) {
  SceneList scenes;
  scenes.push_back({"Arena", [](Engine&) {}});
  scenes.push_back({"Main_Menu", [](Engine&) {}});
  Engine game(std::move(scenes));
  ASSERT_TRUE(game.load_scene_now("Arena"));
  SceneObject& kept = game.create("kept");
  game.keep_across_loads(kept);
  const Ref<SceneObject> ref = kept.ref();
  game.run_frame();  // frame 0, at time 0
  game.destroy(kept, 0.5f);
  game.load_scene("Main_Menu");
  // At 60 frames a second these are frames 1 to 29, the last at 29/60, about 0.483 s. The load
  // takes place at the end of the first of them, so the rest run in the new scene.
  for (int frame = 1; frame < 30; ++frame) game.run_frame();
  EXPECT_TRUE(ref);  // not yet due
  game.run_frame();  // time 0.5
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace wy
