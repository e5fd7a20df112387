#pragma once

#include <memory>
#include <string>
#include <vector>

#include "destruction/buildings.hpp"
#include "match/arena_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/math.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "support/player_truck.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"

namespace wy::test {

// Moves its object toward target by a fixed step every physics step, as a swinging arm would.
class HammerDrive : public Component {
 public:
  glm::vec3 target{0.0f};
  float step = 0.1f;
  void fixed_update() override { object().set_position(move_towards(object().position(), target, step)); }
};

// The bare arena, under the name "Demo" and as a second arena "Town", with the match screen's
// four warning images and the player's pop-ups (inactive), and two hammers: the player's, tagged "Hammer", and a
// rival's, tagged "Hammer1", each a kinematic body of its own parked far from everything. Buildings stand on x = 0; a
// hammer strikes one by travelling into it and back out through real physics steps.
class BuildingArena : public ArenaFixture {
 public:
  static constexpr const char* kTown = "Town";
  static constexpr glm::vec3 kPark{0.0f, 1.0f, -500.0f};
  static constexpr float kHalfWidth = 2.0f;  // of a building's main collider

  BuildingArena() : ArenaFixture({names::scenes::Demo, kTown}) {}

  static constexpr const char* kPopups[5] = {"scoreimage", "scoreimagemediam", "scoreimagelarge", "scoreimage1",
                                             "Destroyimage"};

  void furnish(Engine& e) override {
    for (int i = 1; i <= 4; ++i) e.create("warningimage" + std::to_string(i)).set_active(false);
    furnish_player(e);
    for (const char* tag : {names::tags::Hammer, names::tags::Hammer1}) {
      SceneObject& hammer = e.create(tag);
      hammer.set_tag(tag);
      hammer.set_position(kPark);
      hammer.add<RigidBody>().set_kinematic(true);
      hammer.add<BoxCollider>().size = glm::vec3(0.5f);
      hammer.add<HammerDrive>().target = kPark;
    }
  }

  // A building of kind T at z with three solid colliders (a body, a roof and a chimney), as
  // the arena's are: colliders that trucks drive through.
  template <class T>
  T& building(const std::string& name, float z) {
    SceneObject& b = engine().create(name);
    b.set_tag(names::tags::hurdles);
    b.set_position({0.0f, 2.0f, z});
    auto& renderer = b.add<MeshRenderer>();
    renderer.mesh = cube_mesh();
    renderer.material = std::make_shared<Material>(Material{"building"});
    const glm::vec3 sizes[3] = {{2 * kHalfWidth, 4.0f, 2 * kHalfWidth}, {3.0f, 1.0f, 3.0f}, {0.5f, 1.0f, 0.5f}};
    const glm::vec3 centres[3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, {1.0f, 2.5f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
      auto& c = b.add<BoxCollider>();
      c.size = sizes[i];
      c.center = centres[i];
      c.blocks_trucks = false;
    }
    auto& kind = b.add<T>();
    if constexpr (std::is_base_of_v<WarnedBuilding, T>) {
      kind.warningimage1 = object("warningimage1");
      kind.warningimage2 = object("warningimage2");
      kind.warningimage3 = object("warningimage3");
      kind.warningimage4 = object("warningimage4");
    }
    return kind;
  }

  SceneObject& hammer(const char* tag = names::tags::Hammer) { return object(tag); }
  SceneObject& player() { return object("Truck1"); }

  // Sets the hammer swinging from beside the building at z into its face; returns at the end
  // of the frame whose physics step brought the first touch, or after max_frames.
  int swing_in(const char* tag, float z, int max_frames = 60) {
    SceneObject& h = hammer(tag);
    h.set_position({-kHalfWidth - 1.5f, 2.0f, z});
    h.get<HammerDrive>()->target = {0.0f, 2.0f, z};
    for (int frame = 1; frame <= max_frames; ++frame) {
      frames(1);
      if (h.position().x + 0.25f >= -kHalfWidth) return frame;
    }
    return max_frames;
  }
  // Back out and parked, with the frames that end the contact.
  void swing_out(const char* tag) {
    SceneObject& h = hammer(tag);
    h.get<HammerDrive>()->target = kPark;
    h.set_position(kPark);
    frames(2);
  }
  void strike(const char* tag, float z) {
    swing_in(tag, z);
    frames(3);  // the head stays inside for a while: still one hit
    swing_out(tag);
  }

  // The player's truck with its pop-ups, growth banner and sound, and a swing that is never
  // in reach of anything (growth switches its attack).
  void furnish_player(Engine& e) {
    SceneObject& truck = object("Truck1");
    truck.set_position({30.0f, 0.04f, -300.0f});
    furnish_player_truck(e, truck);
    SceneObject& swing = e.create("Swing");
    swing.set_position({-30.0f, 0.0f, -300.0f});
    auto& attack = swing.add<physicsoverlap1>();
    attack.animator = swing.add<Animator>(std::make_shared<const AnimatorController>());
  }

  bool all_warnings(bool shown) {
    for (int i = 1; i <= 4; ++i)
      if (active("warningimage" + std::to_string(i)) != shown) return false;
    return true;
  }
  // Which pop-ups are on, by name.
  std::vector<std::string> popups_shown() {
    std::vector<std::string> on;
    for (const char* name : kPopups)
      if (active(name)) on.emplace_back(name);
    return on;
  }
  int vibrations() {
    int n = 0;
    for (const std::string& e : events()) n += e == "vibrate";
    return n;
  }
};

}  // namespace wy::test
