#include "scenes/truck_rigs.hpp"

#include "match/stored_keys.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "rivals/rival_swing.hpp"
#include "scenes/contact_layers.hpp"
#include "scenes/models/scene_models.hpp"
#include "truck/footing.hpp"
#include "truck/hammer_attack.hpp"
#include "truck/truck_control.hpp"
#include "truck/view.hpp"

namespace wy::scenes {
namespace {

constexpr const char* kArmPart = "HammerArm";
constexpr const char* kBodyPart = "Body";

// A part of the truck's model (scenes/models).
SceneObject& model_part(SceneObject& truck, const char* part) {
  return *find_part(truck, models::truck_model_name(truck) + "/" + part);
}

// The body's squash and stretch when its truck grows: flatter, taller, settled.
constexpr float kSquashSeconds[] = {0.0f, 0.08f, 0.2f, 0.32f};
constexpr glm::vec3 kSquashScales[] = {
    {1.0f, 1.0f, 1.0f}, {1.18f, 0.82f, 1.18f}, {0.92f, 1.12f, 0.92f}, {1.0f, 1.0f, 1.0f}};

// The swing about the pivot's x axis: back a little, then over the front to past the
// horizontal, where the head meets what stands close in front even at the largest growth
// stage, while the arm lunges forward so it reaches 3 units ahead at the smallest.
constexpr float kWindBackDegrees = -20.0f;
constexpr float kStrikeDegrees = 135.0f;
constexpr float kLunge = 0.6f;        // along the truck's forward axis, in its own units
constexpr float kStrikeHold = 0.05f;  // seconds the head stays down

struct Swing {
  const char* state;
  float strike_start;  // seconds into the clip
  float strike_end;
  float length;
};
// 155 degrees in 12 steps or more: under 13 degrees a step.
constexpr Swing kSwings[] = {
    {names::animations::SwordAndShieldSlash, 0.12f, 0.32f, 0.7f},
    {names::animations::SwordAndShieldSlash0, 0.10f, 0.30f, 0.6f},
    {names::animations::Attack, 0.06f, 0.26f, 0.5f},  // the grown truck's quicker smash
};

// The hammer's volumes in the arm's own axes (pivot at the origin, arm along +y, head at the
// top, striking face toward +z), a little wider than the model so it forgives a near miss.
constexpr glm::vec3 kHeadSize{1.2f, 0.7f, 1.55f};
constexpr glm::vec3 kHeadCentre{0.0f, 2.35f, 0.175f};
constexpr glm::vec3 kArmSize{0.4f, 2.0f, 0.4f};
constexpr glm::vec3 kArmCentre{0.0f, 1.1f, 0.0f};
constexpr glm::vec3 kFaceSize{0.78f, 0.78f, 0.2f};
constexpr glm::vec3 kFaceCentre{0.0f, 2.35f, 0.85f};

// A truck's solid body, the size of its model, over its base.
constexpr glm::vec3 kTruckBodySize{2.0f, 1.5f, 4.2f};
constexpr glm::vec3 kTruckBodyCentre{0.0f, 0.75f, 0.0f};

glm::quat pitch(float degrees) { return euler_degrees({degrees, 0.0f, 0.0f}); }

std::shared_ptr<const AnimationClip> swing_clip(const Swing& swing, const glm::vec3& mount) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = swing.state;
  clip->length = swing.length;
  const float down_until = swing.strike_end + kStrikeHold;
  const glm::vec3 lunged = mount + glm::vec3(0.0f, 0.0f, kLunge);
  clip->parts.push_back({.part = "",
                         .position = {{0.0f, mount},
                                      {swing.strike_start, mount},
                                      {swing.strike_end, lunged},
                                      {down_until, lunged},
                                      {swing.length, mount}},
                         .rotation = {{0.0f, pitch(0.0f)},
                                      {swing.strike_start, pitch(kWindBackDegrees)},
                                      {swing.strike_end, pitch(kStrikeDegrees)},
                                      {down_until, pitch(kStrikeDegrees)},
                                      {swing.length, pitch(0.0f)}},
                         .scale = {}});
  clip->events = {{swing.strike_start, "Collideron"}, {down_until, "collideoff"}};
  return clip;
}

BoxCollider& add_box(SceneObject& object, const glm::vec3& size, const glm::vec3& centre, bool trigger = false) {
  auto& box = object.add<BoxCollider>();
  box.size = size;
  box.center = centre;
  box.is_trigger = trigger;
  box.set_enabled(false);
  return box;
}

// The model's arm made a hammer of its own: a kinematic body and the arm's state machine.
SceneObject& make_hammer(SceneObject& truck, const std::string& name, const char* tag) {
  SceneObject& hammer = model_part(truck, kArmPart);
  hammer.set_name(name);
  hammer.set_tag(tag);
  hammer.add<RigidBody>().set_kinematic(true);
  hammer.add<Animator>(hammer_arm_controller(hammer.local_position()));
  return hammer;
}

std::shared_ptr<const AnimatorController> squash_controller() {
  static const auto controller = [] {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = GrowthSquash::kState;
    clip->length = kSquashSeconds[3];
    PartCurves curves{.part = "", .position = {}, .rotation = {}, .scale = {}};
    for (int i = 0; i < 4; ++i) curves.scale.push_back({kSquashSeconds[i], kSquashScales[i]});
    clip->parts.push_back(std::move(curves));
    AnimatorController c;
    c.states.push_back({.name = "Still"});
    c.states.push_back({.name = GrowthSquash::kState, .clip = std::move(clip)});
    return std::make_shared<const AnimatorController>(std::move(c));
  }();
  return controller;
}

// The model's body squashes when its truck grows.
void add_growth_squash(SceneObject& truck) {
  SceneObject& body = model_part(truck, kBodyPart);
  body.add<GrowthSquash>().animator = body.add<Animator>(squash_controller());
}

}  // namespace

std::shared_ptr<const AnimatorController> hammer_arm_controller(const glm::vec3& mount) {
  AnimatorController c;
  c.states.push_back({.name = "Rest"});
  for (const Swing& swing : kSwings) c.states.push_back({.name = swing.state, .clip = swing_clip(swing, mount)});
  return std::make_shared<const AnimatorController>(std::move(c));
}

void add_player_hammer(SceneObject& truck, const std::string& hammer_name) {
  SceneObject& hammer = make_hammer(truck, hammer_name, names::tags::Hammer);
  Player& player = *truck.get<Player>();
  player.collider = add_box(hammer, kHeadSize, kHeadCentre);
  player.collider2 = add_box(hammer, kArmSize, kArmCentre);
  player.collider3 = add_box(hammer, kFaceSize, kFaceCentre);
  auto& arm = *hammer.get<Animator>();
  arm.bind_event("Collideron", [p = Ref<Player>(player)] { p->Collideron(); });
  arm.bind_event("collideoff", [p = Ref<Player>(player)] { p->collideoff(); });
  truck.add<physicsoverlap1>().animator = arm;
  add_growth_squash(truck);
}

void add_truck_body(SceneObject& truck) {
  auto& body = truck.add<RigidBody>();
  body.set_kinematic(true);
  body.set_blocked_by_solids(true);
  auto& box = truck.add<BoxCollider>();
  box.size = kTruckBodySize;
  box.center = kTruckBodyCentre;
  box.layer = contact_layers::kTruckBodies;
  box.meets = ~contact_layers::kBuildings;
  auto& footing = truck.add<TruckFooting>();
  if (SceneObject* model = find_part(truck, models::truck_model_name(truck))) footing.model = *model;
  footing.body = box;
  footing.body_centre = kTruckBodyCentre;
}

void add_rival_body_and_hammer(SceneObject& rival, int n) {
  add_truck_body(rival);

  // The window opens the trigger and the solid head together (see physicsoverlap).
  SceneObject& hammer = make_hammer(rival, names::objects::rival_hammer[n], names::tags::Hammer1);
  auto& swing = rival.add<physicsoverlap>();
  swing.hammercolide = add_box(hammer, kHeadSize, kHeadCentre, true);
  add_box(hammer, kHeadSize, kHeadCentre);
  swing.animator = *hammer.get<Animator>();
  add_growth_squash(rival);
  // Named apart from the player's "Body" as the hammers are, so a script can tell them apart.
  model_part(rival, kBodyPart).set_name(std::string(kBodyPart) + " " + std::to_string(n + 1));
}

}  // namespace wy::scenes
