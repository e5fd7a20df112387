#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "destruction/wrecks.hpp"
#include "match/arena_fixture.hpp"
#include "match/match_tally.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "rivals/rival_hammers.hpp"
#include "support/player_truck.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {

// The bare arena made ready for contacts: the player's truck "Truck1" (with its Player, its
// swing and its wreck component, and the match screen's banner and pop-ups, inactive and named
// after their fields) and the four rivals (each with its wreck component) become solid
// kinematic bodies standing in a row away from their spawn points. Each truck carries its
// hammer as a child with a kinematic body of its own: the player's "Hammer" (tagged "Hammer",
// solid) and the rivals' "Hammer 1" … "Hammer 4" (tagged "Hammer1", a trigger with the rival's
// hammer component). Hammers wait high above the arena; a test swings one by moving it, and
// the contacts come from the physics step of the frame it runs. Wrecks break up into
// kWreckPiecesInRow³ white cubes.
class CombatArena : public ArenaFixture {
 public:
  static constexpr glm::vec3 kPlayerStart{0.0f, 0.0f, -40.0f};
  static constexpr glm::vec3 kTruckSize{2.0f, 1.5f, 4.2f};
  static constexpr glm::vec3 kHammerSize{0.6f, 0.6f, 1.2f};
  static constexpr int kWreckPiecesInRow = 2;
  static constexpr float kWreckPieceSize = 1.0f;

  static glm::vec3 rival_start(int n) { return {15.0f * static_cast<float>(n), 0.0f, -40.0f}; }
  // A point inside the truck's body.
  static glm::vec3 body_of(const glm::vec3& truck) { return truck + glm::vec3(0.0f, 0.75f, 0.0f); }

 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    frames(1);  // first-frame steps: the controller and the player register
  }

  // What a test adds to the arena, after the trucks and hammers.
  virtual void build_more(Engine& /*e*/) {}

  SceneObject& player() { return object("Truck1"); }
  // Rival N, N = 1 … 4, and its hammer.
  SceneObject& rival(int n) { return object(names::objects::rival_truck[n - 1]); }
  SceneObject& rival_hammer(int n) { return object(names::objects::rival_hammer[n - 1]); }
  SceneObject& player_hammer() { return object("Hammer"); }
  const MatchTally& tally() { return MatchTally::of(engine()); }
  bool exists(const std::string& name) { return engine().find(name) != nullptr; }

  // Puts the hammer's centre on the point and runs one frame: its physics step reports what
  // the hammer touches there.
  void swing(SceneObject& hammer, const glm::vec3& at) {
    hammer.set_position(at);
    frames(1);
  }
  // Back up to where it waits, with a frame so its contacts end.
  void park(SceneObject& hammer) {
    hammer.set_position(parked_.at(hammer.name()));
    frames(1);
  }

  // A static box tagged "hurdles" standing on the ground at (x, z).
  SceneObject& make_hurdle(const std::string& name, float x, float z, const glm::vec3& size = glm::vec3(4.0f)) {
    SceneObject& box = engine().create(name);
    box.set_tag(names::tags::hurdles);
    box.set_position({x, size.y * 0.5f, z});
    box.add<BoxCollider>().size = size;
    return box;
  }

 private:
  template <class W>
  static void add_wreck(SceneObject& truck) {
    auto& wreck = truck.add<W>();
    wreck.cubesInRow = kWreckPiecesInRow;
    wreck.cubeSize = kWreckPieceSize;
  }

  static void add_player(Engine& e, SceneObject& truck) {
    furnish_player_truck(e, truck);
    add_wreck<Playerexplosion>(truck);
  }

  static void make_solid(SceneObject& truck, const glm::vec3& at) {
    truck.set_position(at);
    truck.add<RigidBody>().set_kinematic(true);
    auto& body = truck.add<BoxCollider>();
    body.size = kTruckSize;
    body.center = {0.0f, kTruckSize.y * 0.5f, 0.0f};
  }

  SceneObject& make_hammer(Engine& e, SceneObject& truck, const char* name, const char* tag, bool trigger) {
    const glm::vec3 wait_at = truck.position() + glm::vec3(0.0f, 60.0f, 0.0f);
    SceneObject& hammer = e.create(name, &truck);
    hammer.set_tag(tag);
    hammer.set_position(wait_at);
    hammer.add<RigidBody>().set_kinematic(true);
    auto& head = hammer.add<BoxCollider>();
    head.size = kHammerSize;
    head.is_trigger = trigger;
    parked_[name] = wait_at;
    return hammer;
  }

  static void add_rival_hammer(SceneObject& hammer, int n) {
    switch (n) {
      case 1:
        hammer.add<EnemyHammer>();
        break;
      case 2:
        hammer.add<EnemyHammer1>();
        break;
      case 3:
        hammer.add<EnemyHammer2>();
        break;
      default:
        hammer.add<EnemyHammer3>();
        break;
    }
  }

  void furnish(Engine& e) override {
    SceneObject& truck = *e.find(kTrucks[0]);
    truck.set_tag(names::tags::Player);
    make_solid(truck, kPlayerStart);
    add_player(e, truck);
    add_player_swing(e, truck, &make_hammer(e, truck, "Hammer", names::tags::Hammer, false));
    for (int n = 1; n <= 4; ++n) {
      SceneObject& r = *e.find(kTrucks[n]);
      r.set_tag(names::tags::Enemy);
      make_solid(r, rival_start(n));
      add_wreck<Enemyxplosion>(r);
      add_rival_hammer(make_hammer(e, r, names::objects::rival_hammer[n - 1], names::tags::Hammer1, true), n);
    }
    build_more(e);
  }

  std::map<std::string, glm::vec3> parked_;
};

}  // namespace wy::test
