// The driver's search for the nearest building it can break gives what a walk over the whole
// city gives, however the city has changed since the last look.
#include "truck/building_search.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "truck/hammer_attack.hpp"

namespace wy {
namespace {

struct Gate : Component, HammerGate {
  bool closed = true;
  bool gate_closed() const override { return closed; }
};

// Every building, the first created of the nearest among those whose gate is not closed.
SceneObject* nearest_by_walk(const std::vector<SceneObject*>& buildings, const glm::vec2& here) {
  SceneObject* nearest = nullptr;
  float best = 0.0f;
  for (SceneObject* b : buildings) {
    if (const HammerGate* gate = b->get<HammerGate>(); gate != nullptr && gate->gate_closed()) continue;
    const float d = glm::length(glm::vec2(b->position().x, b->position().z) - here);
    if (nearest == nullptr || d < best) {
      nearest = b;
      best = d;
    }
  }
  return nearest;
}

// A city of blocks 8 units apart, some lots holding two buildings on one spot, the towers
// gated, so that many places lie equally near to several buildings.
class BuildingSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int x = 0; x < 24; ++x)
      for (int z = 0; z < 20; ++z) {
        const glm::vec3 at{8.0f * static_cast<float>(x), 0.0f, 8.0f * static_cast<float>(z) - 40.0f};
        add(at);
        if ((x + 2 * z) % 7 == 0) add(at);
        if ((x * 3 + z) % 11 == 0) gates.push_back(&add(at + glm::vec3(4.0f, 0.0f, 0.0f)).add<Gate>());
      }
  }

  SceneObject& add(const glm::vec3& at) {
    SceneObject& building = engine.create("building " + std::to_string(++count));
    building.set_tag(names::tags::hurdles);
    building.set_position(at);
    return building;
  }

  std::vector<SceneObject*> city() const { return engine.find_all_with_tag(names::tags::hurdles); }

  // The search against the walk from places on a lattice over the city and around it (its
  // points fall on the lots and halfway between them) and from places off the lattice.
  void expect_as_the_walk(const char* when) {
    SCOPED_TRACE(when);
    const std::vector<SceneObject*> buildings = city();
    search.refresh(buildings);
    int differ = 0;
    std::string first;
    const auto check = [&](const glm::vec2& here) {
      SceneObject* want = nearest_by_walk(buildings, here);
      SceneObject* got = search.nearest(here);
      if (got == want) return;
      if (differ++ == 0)
        first = "at (" + std::to_string(here.x) + ", " + std::to_string(here.y) + "): " + (got ? got->name() : "none") +
                " instead of " + (want ? want->name() : "none");
    };
    for (float x = -60.0f; x <= 250.0f; x += 5.0f)
      for (float z = -100.0f; z <= 160.0f; z += 5.0f) {
        check({x, z});
        check({x + 1.37f, z + 2.91f});
      }
    check({5000.0f, -3000.0f});  // far outside the city
    EXPECT_EQ(differ, 0) << first;

    std::vector<SceneObject*> open;
    search.open(open);
    std::vector<SceneObject*> want;
    for (SceneObject* b : buildings)
      if (const HammerGate* gate = b->get<HammerGate>(); gate == nullptr || !gate->gate_closed()) want.push_back(b);
    EXPECT_EQ(open, want);
  }

  Engine engine{SceneList{}};
  BuildingSearch search;
  std::vector<Gate*> gates;
  int count = 0;
};

TEST_F(BuildingSearchTest, FindsWhatAWalkOverTheWholeCityFinds) {
  expect_as_the_walk("the city as built");

  // A match goes on: buildings broken and removed, a lot emptied for now, gates opening.
  const std::vector<SceneObject*> buildings = city();
  for (std::size_t i = 0; i < buildings.size(); i += 3) engine.destroy(*buildings[i]);
  buildings[1]->set_active(false);
  for (std::size_t i = 0; i < gates.size(); i += 2) gates[i]->closed = false;
  engine.run_frame();
  expect_as_the_walk("a third broken, one inactive, half the gates open");

  buildings[1]->set_active(true);
  expect_as_the_walk("the inactive one back");

  buildings[2]->set_position({300.0f, 0.0f, 300.0f});
  expect_as_the_walk("one moved far out");

  add({60.0f, 0.0f, 12.0f});
  gates.push_back(&add({61.0f, 0.0f, 12.0f}).add<Gate>());
  expect_as_the_walk("two new, one of them gated");

  gates.back()->closed = false;
  buildings[4]->add<Gate>();
  expect_as_the_walk("a gate opened, another building given one");

  for (SceneObject* b : city()) engine.destroy(*b);
  engine.run_frame();
  expect_as_the_walk("nothing left");
  EXPECT_EQ(search.nearest({0.0f, 0.0f}), nullptr);
}

TEST(BuildingSearch, AFewBuildingsOnALineOrOneSpot) {
  const struct {
    const char* what;
    std::vector<glm::vec3> places;
    glm::vec2 here;
    int nearest;  // of places
  } cases[] = {
      {"one building", {{5, 0, 5}}, {-100, 40}, 0},
      {"all on one spot: the first", {{3, 0, 3}, {3, 0, 3}, {3, 0, 3}}, {0, 0}, 0},
      {"on a line along x", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, {24, 50}, 2},
      {"equally near on either side: the first", {{20, 0, 0}, {0, 0, 0}, {10, 0, 0}}, {15, 0}, 0},
      {"at both ends of the range of floats", {{-3e38f, 0, 0}, {3e38f, 0, 0}, {1, 0, 1}}, {0, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine{SceneList{}};
    std::vector<SceneObject*> buildings;
    for (const glm::vec3& at : c.places) {
      buildings.push_back(&engine.create("building"));
      buildings.back()->set_position(at);
    }
    BuildingSearch search;
    search.refresh(buildings);
    EXPECT_EQ(search.nearest(c.here), buildings[static_cast<std::size_t>(c.nearest)]);
  }
}

}  // namespace
}  // namespace wy
