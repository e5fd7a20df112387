// An object kept across scene loads (the selection screens' holder, the menu's sound object)
// takes part in each new scene as it did in the first: its colliders and body are in the new
// physics world, its animators play on, and its components keep their state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy::test {
namespace {

std::vector<std::string> g_contacts;

// Records "<frame> <who> meets <other>" for each collision that begins.
class ContactLog : public Component {
 public:
  void on_collision_enter(const Collision& c) override {
    g_contacts.push_back(std::to_string(engine().time().frame) + " " + object().name() + " meets " +
                         c.other_object->name());
  }
};

// Two scenes that each put a static pad where the holder stands. The holder is made before the
// first load and kept: a kinematic body whose collider is on its child "Bumper" (so a contact
// names the holder only when the body is in the world too), with an animator sliding its
// child "Arm" along x by a unit a second.
class KeptObjects : public ::testing::Test {
 protected:
  KeptObjects() : engine_({{"Yard", build_pad}, {"Dock", build_pad}}) {
    g_contacts.clear();
    holder_ = &engine_.create("Holder");
    holder_->add<RigidBody>().set_kinematic(true);
    holder_->add<ContactLog>();
    engine_.create("Bumper", holder_).add<BoxCollider>();
    arm_ = &engine_.create("Arm", holder_);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Slide";
    clip->length = 100.0f;
    clip->parts.push_back({"Arm", {{0.0f, glm::vec3(0.0f)}, {100.0f, glm::vec3(100.0f, 0.0f, 0.0f)}}, {}, {}});
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({.name = "Rest"});
    controller->states.push_back({.name = "Slide", .clip = clip});
    animator_ = &holder_->add<Animator>(controller);
    animator_->play("Slide");
    engine_.keep_across_loads(*holder_);
  }

  static void build_pad(Engine& e) {
    SceneObject& pad = e.create("Pad");
    pad.add<BoxCollider>().size = glm::vec3(4.0f);
    pad.add<ContactLog>();
  }

  // Runs frames, each time checking that the arm has slid on from where it was.
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      const float before = arm_->local_position().x;
      engine_.run_frame();
      ASSERT_GT(arm_->local_position().x, before) << "frame " << engine_.time().frame;
    }
  }
  bool bumper_found() {
    const auto found = engine_.system<PhysicsWorld>().overlap_sphere(glm::vec3(0.0f), 0.1f);
    return found.size() == 2 && found.front()->object().name() == "Bumper";
  }

  Engine engine_;
  SceneObject* holder_ = nullptr;
  SceneObject* arm_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(KeptObjects, RejoinEachNewScenesPhysicsAndAnimationKeepingTheirState) {
  ASSERT_TRUE(engine_.load_scene_now("Yard"));
  EXPECT_TRUE(bumper_found());
  ASSERT_NO_FATAL_FAILURE(play(3));
  for (const char* next : {"Dock", "Yard"}) {
    SCOPED_TRACE(next);
    engine_.load_scene(next);
    ASSERT_NO_FATAL_FAILURE(play(1));  // the load comes at the end of this frame
    ASSERT_EQ(engine_.active_scene_name(), next);
    EXPECT_TRUE(bumper_found());
    ASSERT_NO_FATAL_FAILURE(play(3));
  }

  const std::vector<std::string> expected = {"0 Holder meets Pad", "0 Pad meets Holder",  //
                                             "4 Holder meets Pad", "4 Pad meets Holder",  //
                                             "8 Holder meets Pad", "8 Pad meets Holder"};
  EXPECT_EQ(g_contacts, expected);
  EXPECT_EQ(animator_->state(), "Slide");
  EXPECT_NEAR(arm_->local_position().x, animator_->state_time(), 1e-4f) << "one clip, played on without a restart";
  EXPECT_NEAR(animator_->state_time(), 11.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace wy::test
