// The arena's sounds and banners as a player meets them: the respawn countdown's ticks after a
// wreck, the two wreck banners and their place beside the countdown on every screen shape.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "destruction/buildings.hpp"
#include "destruction/dust_cloud.hpp"
#include "destruction/gate_cue.hpp"
#include "destruction/impact_feedback.hpp"
#include "destruction/wrecks.hpp"
#include "match/match_controller.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "rivals/rival_swing.hpp"
#include "scenes/demo_arena.hpp"
#include "truck/view.hpp"

namespace wy::test {
namespace {

class DemoFeel : public DemoArena {
 protected:
  // The sounds heard over the next frames, each with its frame counted from now.
  std::vector<std::pair<int, std::string>> sounds(int frames) {
    std::vector<std::pair<int, std::string>> heard;
    const int id = engine.events().add_listener([&](const std::string& line) {
      if (line.starts_with("sound ")) heard.emplace_back(frame_, line.substr(6));
    });
    for (frame_ = 0; frame_ < frames; ++frame_) engine.run_frame();
    engine.events().remove_listener(id);
    return heard;
  }

  // The player's hammer meets rival n's truck, as the physics would report it.
  void hammer_strikes_rival(int n) {
    Collision hit;
    hit.other_object = &object("Hammer");
    object(names::objects::rival_truck[n - 1]).get<Enemyxplosion>()->on_collision_enter(hit);
  }
  scoremanager& controller() { return *object("scoremanager").get<scoremanager>(); }
  const Text& text(const char* name) { return *object(name).get<Text>(); }

 private:
  int frame_ = 0;
};

TEST_F(DemoFeel, TheTwoWreckBannersSayWhoWreckedWhom) {
  engine.settings().set_string(names::keys::name2, "Nessa");
  SceneObject& rival = object(names::objects::rival_truck[1]);
  rival.set_position(object("Truck1").position() + glm::vec3(0.0f, 0.0f, 3.0f));
  hammer_strikes_rival(2);  // level on points: a clang, no wreck
  EXPECT_TRUE(engine.events().contains("sound hitsound"));
  EXPECT_FALSE(engine.events().contains("sound wrecksound"));
  EXPECT_TRUE(rival.active_self());

  controller().score = 60;
  controller().rival_score(1) = 40;
  hammer_strikes_rival(2);
  EXPECT_TRUE(object("Destroyimage").active_self());
  EXPECT_EQ(text("Destroyimage").text, "YOU WRECKED NESSA");
  EXPECT_TRUE(engine.events().contains("sound wrecksound"));
  EXPECT_FALSE(object("enemykillimage").active_self());

  object("Truck1").get<Playerexplosion>()->explode();
  engine.run_frame();
  EXPECT_TRUE(object("enemykillimage").active_self());
  EXPECT_EQ(text("enemykillimage").text, "YOU WERE WRECKED!");
  EXPECT_FALSE(object("Destroyimage").active_self()) << "a wreck takes the truck's pop-ups down";

  EXPECT_EQ(ImpactFeedback::wrecked_banner("halvor", 0), "YOU WRECKED HALVOR");
  EXPECT_EQ(ImpactFeedback::wrecked_banner("", 3), "YOU WRECKED RIVAL 4") << "before the names are drawn";
}

// A leading rival's hammer wrecks the player's truck: the view shakes, while the follow camera's
// object keeps exactly the place its script gives it.
TEST_F(DemoFeel, AWreckShakesTheViewButNotTheFollowCamera) {
  controller().rival_score(0) = 80;
  SceneObject& truck = object("Truck1");
  Collider& hammer = *object(names::objects::rival_truck[0]).get<physicsoverlap>()->hammercolide;
  truck.get<Playerexplosion>()->on_trigger_enter(hammer);
  ASSERT_FALSE(truck.active_self());
  SceneObject& view = object("Main Camera");
  const Camera& camera = *view.get<Camera>();
  const glm::vec3 offset = view.get<Movement>()->offset;
  int shaken = 0;
  float largest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    engine.run_frame();
    EXPECT_EQ(view.position(), truck.position() + offset) << frame;
    shaken += camera.eye() != view.position();
    largest = std::max(largest, glm::length(camera.eye() - view.position()));
  }
  EXPECT_GE(shaken, 15);
  // Felt in full at the truck: at least a hundredth of the camera's distance from it.
  EXPECT_GT(largest, 0.01f * glm::length(offset));
  EXPECT_EQ(camera.eye(), view.position()) << "and still again";
}

// A hammer of the player's kind brought down onto a building's roof from above, where nothing
// else is, and lifted away again: one contact.
void strike(Engine& engine, SceneObject& building) {
  SceneObject* hammer = engine.find("test hammer");
  if (hammer == nullptr) {
    hammer = &engine.create("test hammer");
    hammer->set_tag(names::tags::Hammer);
    hammer->add<RigidBody>().set_kinematic(true);
    hammer->add<BoxCollider>().size = glm::vec3(0.6f);
  }
  // Copied: a building that breaks is gone at the end of the frame.
  const BoxCollider& box = *building.get<BoxCollider>();
  const glm::vec3 centre = building.position() + box.center.get();
  const float roof = box.size.get().y * 0.5f;
  for (float y = roof + 1.0f; y > roof - 1.0f; y -= 0.4f) {
    hammer->set_position(centre + glm::vec3(0.0f, y, 0.0f));
    engine.run_frame();
  }
  hammer->set_position(centre + glm::vec3(0.0f, 100.0f, 0.0f));  // above everything
  engine.run_frame();
}

// Below the gate the player's hammer on a tower does nothing to the tower, but the tower
// lights up and the screen says how many points are missing; at the gate, the cue is gone.
TEST_F(DemoFeel, AHammerOnAClosedTowerShowsThePointsStillNeeded) {
  // The tower nearest the camera, within hearing.
  SceneObject* tower = nullptr;
  const glm::vec3 camera = object("Main Camera").position();
  for (SceneObject* b : engine.find_all_with_tag(names::tags::hurdles))
    if (b->get<Explosion2>() != nullptr &&
        (tower == nullptr || glm::distance(b->position(), camera) < glm::distance(tower->position(), camera)))
      tower = b;
  ASSERT_NE(tower, nullptr);
  SceneObject& cue = object("gatecue");
  for (const auto& [score, shown] : {std::pair{0, "300 MORE POINTS TO BREAK TOWERS"},
                                     {180, "120 MORE POINTS TO BREAK TOWERS"},
                                     {299, "1 MORE POINTS TO BREAK TOWERS"}}) {
    controller().score = score;
    engine.events().clear();
    strike(engine, *tower);
    EXPECT_TRUE(engine.events().contains("sound hitsound")) << score;
    EXPECT_TRUE(cue.active_self()) << score;
    EXPECT_EQ(text("gatecue").text, shown);
    ASSERT_NE(engine.find(TowerFlash::kName), nullptr);
    EXPECT_EQ(engine.find(TowerFlash::kName)->parent(), tower);
  }
  EXPECT_FALSE(engine.log().contains("Buildingcollide"));
  EXPECT_EQ(Explosion2::count1, 0);
  EXPECT_FALSE(object("warningimage1").active_self());
  EXPECT_EQ(engine.find_all(TowerFlash::kName).size(), 1u) << "one flash, lit again";

  for (int frame = 0; frame < 90; ++frame) engine.run_frame();
  EXPECT_FALSE(cue.active_self());
  EXPECT_EQ(engine.find(TowerFlash::kName), nullptr);

  controller().score = 300;
  engine.run_frame();
  strike(engine, *tower);
  EXPECT_EQ(Explosion2::count1, 1) << "a warning hit now";
  EXPECT_FALSE(cue.active_self());
  EXPECT_EQ(engine.find(TowerFlash::kName), nullptr);
}

// A shop broken by the player's hammer leaves dust on the ground where it stood: puffs of one
// shared mesh that swell and fade, gone in 1.6 s.
TEST_F(DemoFeel, DustRisesWhereABrokenBuildingStoodAndSettles) {
  SceneObject* shop = nullptr;
  for (SceneObject* b : engine.find_all_with_tag(names::tags::hurdles))
    if (b->name().starts_with("Shop ")) shop = b;
  ASSERT_NE(shop, nullptr);
  const glm::vec3 stood = shop->position();
  strike(engine, *shop);
  SceneObject* cloud = engine.find(DustCloud::kName);
  ASSERT_NE(cloud, nullptr) << "the shop broke";
  EXPECT_NEAR(cloud->position().x, stood.x, 1.0f);
  EXPECT_NEAR(cloud->position().z, stood.z, 1.0f);
  EXPECT_NEAR(cloud->position().y, 0.0f, 0.05f);
  ASSERT_EQ(cloud->children().size(), static_cast<std::size_t>(DustCloud::kPuffs));
  const auto& mesh = cloud->children()[0]->get<MeshRenderer>()->mesh;
  for (SceneObject* puff : cloud->children()) EXPECT_EQ(puff->get<MeshRenderer>()->mesh, mesh) << "one draw for all";

  const DustCloud& dust = *cloud->get<DustCloud>();
  float alpha = dust.material().colour.w, size = cloud->children()[0]->local_scale().x;
  for (int frame = 0; frame < 60; ++frame) engine.run_frame();
  EXPECT_LT(dust.material().colour.w, alpha);
  EXPECT_GT(cloud->children()[0]->local_scale().x, size);
  for (int frame = 0; frame < 40; ++frame) engine.run_frame();
  EXPECT_EQ(engine.find(DustCloud::kName), nullptr);
}

// A label's box in the canvas's reference pixels, with room to spare for any glyph of the
// font: bold capitals and digits stay within 0.75 of the size across and 1.25 of it high.
CanvasBox text_box(const Text& t, const CanvasFrame& frame) {
  const glm::vec2 size{0.75f * static_cast<float>(t.font_size * t.text.size()),
                       1.25f * static_cast<float>(t.font_size)};
  return frame.place(t.anchor, t.position, t.pivot, size);
}

// A rival wrecked just before the player's truck is: through the whole countdown, on screens
// from 4:3 to 21:9 and in portrait, no banner shown lies over a countdown digit.
TEST_F(DemoFeel, NoBannerEverOverlapsTheRespawnCountdown) {
  controller().score = 60;
  controller().rival_score(1) = 40;
  hammer_strikes_rival(2);
  engine.run_frame();
  object("Truck1").get<Playerexplosion>()->explode();
  const Canvas& canvas = *object("Canvas").get<Canvas>();
  int countdown_frames = 0;
  for (int frame = 0; frame < 280; ++frame) {
    engine.run_frame();
    for (const char* digit : {"time1", "time2", "time3"}) {
      if (!object(digit).active_in_hierarchy()) continue;
      ++countdown_frames;
      for (const char* banner : {"enemykillimage", "Destroyimage", "sizeimage"}) {
        if (!object(banner).active_in_hierarchy()) continue;
        for (const glm::ivec2 screen : {glm::ivec2{1024, 768}, {1280, 720}, {2560, 1080}, {720, 1280}}) {
          const CanvasFrame layout = canvas_frame(canvas, screen);
          EXPECT_FALSE(text_box(text(banner), layout).overlaps(text_box(text(digit), layout)))
              << banner << " over " << digit << " at " << screen.x << "x" << screen.y << ", frame " << frame;
        }
      }
    }
  }
  EXPECT_EQ(countdown_frames, 270);
}

// A wreck of the player's truck: one tick as each of the countdown's three steps comes on,
// 1.5 s apart, and the hum again when the truck is back.
TEST_F(DemoFeel, TheRespawnCountdownTicksEachOfItsThreeSteps) {
  object("Truck1").get<Playerexplosion>()->explode();
  using Heard = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(sounds(300), (Heard{{0, "ticksound"}, {90, "ticksound"}, {180, "ticksound"}, {271, "enginehum"}}));
  EXPECT_TRUE(object("Truck1").active_self());
}

}  // namespace
}  // namespace wy::test
