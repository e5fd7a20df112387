#include "arena_moment.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "app/headless_run.hpp"
#include "match/match_controller.hpp"
#include "match/match_tally.hpp"
#include "match/stored_keys.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy::bench {
namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kGatherEvery = 90;  // frames: wrecked or roamed off, the rivals are put back
constexpr int kBreakEvery = 20;
// The rivals in front of the player's truck, where the camera behind it sees them.
constexpr glm::vec3 kRivalSpots[4] = {
    {-7.0f, 0.0f, 9.0f}, {7.0f, 0.0f, 9.0f}, {-13.0f, 0.0f, 18.0f}, {13.0f, 0.0f, 18.0f}};
// The biggest each truck grows: the player's last stage, the rivals' second.
constexpr int kPlayerPoints = 600;
constexpr int kRivalPoints = 150;
app::Options options_for(bool headless) {
  app::Options options;
  options.headless = headless;
  return options;
}

SceneObject& player() { return *scoremanager::_instance->player; }

}  // namespace

ArenaMoment::ArenaMoment(Moment moment, bool headless) : moment_(moment) {
  const app::Options options = options_for(headless);
  session_ = std::make_unique<app::GameSession>(options, app::GameSession::FreshDataFolder{});
  session_->load_first_scene(options);
  engine().run_frame();  // the controller registers on its first frame
  app::start_autopilot(engine());
  if (moment_ == Moment::Busiest) {
    scoremanager& manager = *scoremanager::_instance;
    manager.Addacore(kPlayerPoints);
    manager.Enemy1(kRivalPoints);
    manager.Enemy2(kRivalPoints);
    manager.Enemy3(kRivalPoints);
    manager.Enemy4(kRivalPoints);
  }
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
}

void ArenaMoment::frame() {
  if (moment_ == Moment::Busiest) {
    if (frame_ % kGatherEvery == 0) gather_rivals();
    if (frame_ % kBreakEvery == 0) break_building_in_view();
  }
  ++frame_;
  engine().run_frame();
}

void ArenaMoment::gather_rivals() {
  const glm::vec3 at = player().position();
  for (int n = 0; n < 4; ++n) {
    SceneObject* rival = scoremanager::_instance->rival(n).get();
    if (rival == nullptr || !rival->active_self()) continue;  // wrecked: back at its spawn next frame
    rival->set_position({at.x + kRivalSpots[n].x, rival->position().y, at.z + kRivalSpots[n].z});
  }
}

// A rival hammer's body held in the nearest standing building ahead: it breaks in the next
// physics step and its mesh flies apart in view.
void ArenaMoment::break_building_in_view() {
  const glm::vec3 at = player().position();
  SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (SceneObject* b : engine().find_all_with_tag(names::tags::hurdles)) {
    if (b->destroyed() || b->position().z < at.z) continue;
    const float d = glm::distance(b->position(), at);
    if (d < best) {
      best = d;
      nearest = b;
    }
  }
  if (nearest == nullptr) return;
  SceneObject& hammer = engine().create("Hammer probe");
  hammer.set_tag(names::tags::Hammer1);
  hammer.set_position(nearest->position() + nearest->get<BoxCollider>()->center.get());
  hammer.add<RigidBody>().set_kinematic(true);
  hammer.add<BoxCollider>();
  engine().destroy(hammer, 0.1f);
}

ArenaMoment::Busyness ArenaMoment::busyness() {
  Busyness b;
  for (int n = 1; n <= 4; ++n) b.wrecks += MatchTally::of(engine()).rival_wrecks(n);
  for (const auto& o : engine().objects()) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    if (o->get<MeshExplosion>() != nullptr) ++b.explosions;
    if (o->get<RigidBody>() != nullptr && !o->get<RigidBody>()->is_kinematic()) ++b.pieces;
    if (o->tag() == names::tags::hurdles) {
      const MeshRenderer* r = o->get<MeshRenderer>();
      if (r != nullptr && r->material && r->material->transparent) ++b.see_through;
    }
  }
  return b;
}

}  // namespace wy::bench
