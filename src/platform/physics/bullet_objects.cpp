#include <algorithm>
#include <bit>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/core/scene_object.hpp"
#include "platform/core/sorted_merge.hpp"
#include "platform/physics/bullet_memory.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_state.hpp"

namespace wy::physics_detail {
namespace {

// Before main, so that every block of the library comes from the pool and goes back to it.
[[maybe_unused]] const bool kPooledMemory = use_pooled_bullet_memory();

// Farther than this in one step is a teleport (a respawn), not a move: no velocity from it,
// so the debris nearby is not flung.
constexpr float kTeleportDistance = 10.0f;
constexpr float kAngularDamping = 0.05f;

// A half-space bounded, where its normal lies along an axis, by the plane on that axis: with
// the whole world for its box, every moving body would pair with it in every step.
class HalfSpaceShape : public btStaticPlaneShape {
 public:
  using btStaticPlaneShape::btStaticPlaneShape;

  void getAabb(const btTransform& t, btVector3& min, btVector3& max) const override {
    btStaticPlaneShape::getAabb(t, min, max);
    const btVector3 normal = t.getBasis() * m_planeNormal;
    const btVector3 on_plane = t * (m_planeNormal * m_planeConstant);
    for (int axis = 0; axis < 3; ++axis) {
      if (normal[axis] > kAxisAligned) max[axis] = on_plane[axis];
      if (normal[axis] < -kAxisAligned) min[axis] = on_plane[axis];
    }
  }

 private:
  static constexpr float kAxisAligned = 1.0f - 1e-6f;
};

std::unique_ptr<btCollisionShape> make_shape(Collider::Kind kind, const ColliderGeometry& g) {
  switch (kind) {
    case Collider::Kind::Box:
      return std::make_unique<btBoxShape>(to_bullet(g.half_extents));
    case Collider::Kind::Sphere:
      return std::make_unique<btSphereShape>(g.radius);
    case Collider::Kind::Capsule:
      return std::make_unique<btCapsuleShape>(g.radius, 2.0f * g.half_height);
    case Collider::Kind::HalfSpace:
      return std::make_unique<HalfSpaceShape>(to_bullet(g.normal), 0.0f);
  }
  return nullptr;
}

// Bit for bit: the spin of two bases is a function of their bits.
bool same_basis(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (std::bit_cast<std::uint32_t>(a[row][column]) != std::bit_cast<std::uint32_t>(b[row][column])) return false;
  return true;
}

bool object_live(const SceneObject& object) { return !object.destroyed() && object.active_in_hierarchy(); }

const BodySlot* owner_body(const btCollisionObject* object) {
  if (object->getUserIndex() == kBodyOwner) return static_cast<const BodySlot*>(object->getUserPointer());
  if (object->getUserIndex() == kColliderOwner) return static_cast<const ColliderSlot*>(object->getUserPointer())->body;
  return nullptr;
}

// A collider that meets dynamic bodies only, with a side that is no dynamic body.
bool kinematic_pair_refused(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->getUserIndex() != kColliderOwner || b->getUserIndex() != kColliderOwner) return false;
  const auto* x = static_cast<const ColliderSlot*>(a->getUserPointer());
  const auto* y = static_cast<const ColliderSlot*>(b->getUserPointer());
  return !x->collider->meets_kinematic || !y->collider->meets_kinematic;
}

struct Layers {
  std::uint32_t layer = 0;
  std::uint32_t meets = 0;
};

Layers layers_of(const btCollisionObject* object) {
  Layers layers;
  const auto add = [&layers](const ColliderSlot* slot) {
    layers.layer |= slot->collider->layer;
    layers.meets |= slot->collider->meets;
  };
  if (object->getUserIndex() == kColliderOwner) {
    add(static_cast<const ColliderSlot*>(object->getUserPointer()));
  } else if (object->getUserIndex() == kBodyOwner) {
    for (const ColliderSlot* part : static_cast<const BodySlot*>(object->getUserPointer())->parts) add(part);
  }
  return layers;
}

bool layers_meet(const btCollisionObject* a, const btCollisionObject* b) {
  const Layers x = layers_of(a);
  const Layers y = layers_of(b);
  return (x.layer & y.meets) != 0 && (y.layer & x.meets) != 0;
}

}  // namespace

btTransform to_bullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), to_bullet(position));
}

glm::quat to_glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

bool sphere_touches(const btCollisionShape& shape, const btTransform& t, const btVector3& centre, float radius) {
  const btVector3 local = t.invXform(centre);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3& half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
      return (local - nearest).length2() <= radius * radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return local.length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);  // along y, as make_shape builds it
      const float half_height = capsule.getHalfHeight();
      const btVector3 axis_point(0.0f, std::clamp(local.y(), -half_height, half_height), 0.0f);
      const float reach = radius + capsule.getRadius();
      return (local - axis_point).length2() <= reach * reach;
    }
    case STATIC_PLANE_PROXYTYPE: {
      const auto& plane = static_cast<const btStaticPlaneShape&>(shape);
      return local.dot(plane.getPlaneNormal()) - plane.getPlaneConstant() <= radius;
    }
    default:
      return false;
  }
}

// Bullet's velocities of a kinematic object from its move: the spin, from the turn between its
// last two bases, is the costly part, and a truck driving straight or standing still, or its
// hammer at rest, turns by the same two bases step after step.
void DynamicsWorld::saveKinematicState(btScalar time_step) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    if (body->getUserIndex() != kColliderOwner || time_step == 0.0f) {
      body->saveKinematicState(time_step);
      continue;
    }
    ColliderSlot::Spin& spin = static_cast<ColliderSlot*>(body->getUserPointer())->spin;
    const btTransform& from = body->getInterpolationWorldTransform();
    const btTransform& to = body->getWorldTransform();
    if (spin.known && same_basis(spin.from, from.getBasis()) && same_basis(spin.to, to.getBasis())) {
      const btVector3 velocity = (to.getOrigin() - from.getOrigin()) / time_step;  // as Bullet computes it
      body->setLinearVelocity(velocity);
      body->setInterpolationLinearVelocity(velocity);
      body->setAngularVelocity(spin.velocity);
      body->setInterpolationAngularVelocity(spin.velocity);
      body->setInterpolationWorldTransform(to);
      continue;
    }
    spin.from = from.getBasis();
    spin.to = to.getBasis();
    body->saveKinematicState(time_step);
    spin.velocity = body->getAngularVelocity();
    spin.known = true;
  }
}

ContactSolver::ContactSolver() {
  constexpr int kBodies = 256;
  constexpr int kContacts = 512;
  m_tmpSolverBodyPool.reserve(kBodies);
  m_tmpSolverContactConstraintPool.reserve(kContacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);  // two friction directions a contact
  m_orderTmpConstraintPool.reserve(kContacts);
  m_orderFrictionConstraintPool.reserve(2 * kContacts);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  movers_stale_ = true;
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  movers_stale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  movers_stale_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  movers_stale_ = true;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  movers_stale_ = true;
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

const std::vector<btRigidBody*>& DynamicsWorld::movers() {
  if (!movers_stale_) return movers_;
  movers_stale_ = false;
  movers_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) movers_.push_back(m_nonStaticRigidBodies[i]);
  std::sort(movers_.begin(), movers_.end(), [](const btRigidBody* a, const btRigidBody* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  return movers_;
}

// A kinematic object moves only when the world places it, which updates its box there.
void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
  for (btRigidBody* body : movers())
    if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
}

// Bullet's island pass without the static objects, whose island tag stays −1 as they were made.
void DynamicsWorld::calculateSimulationIslands() {
  if (m_constraints.size() > 0 || m_predictiveManifolds.size() > 0)
    return btDiscreteDynamicsWorld::calculateSimulationIslands();
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  const std::vector<btRigidBody*>& bodies = movers();
  int index = 0;
  for (btRigidBody* body : bodies) {
    if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
    body->setCompanionId(-1);
    body->setHitFraction(1.0f);
  }
  islands.initUnionFind(index);
  islands.findUnions(getDispatcher(), this);
  index = 0;
  for (btRigidBody* body : bodies) {
    if (body->isStaticOrKinematicObject()) {
      body->setIslandTag(-1);
      body->setCompanionId(-2);
      continue;
    }
    body->setIslandTag(islands.getUnionFind().find(index));
    islands.getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
    body->setCompanionId(-1);
    ++index;
  }
}

SceneObject& ColliderSlot::unit_object() const { return body != nullptr ? body->body->object() : collider->object(); }

bool SameBodyFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
    return false;
  const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (kinematic_pair_refused(object0, object1) || !layers_meet(object0, object1)) return false;
  const BodySlot* a = owner_body(object0);
  const BodySlot* b = owner_body(object1);
  if (a == nullptr || b == nullptr) return true;
  const int group = a->body->group();
  return a != b && (group == 0 || group != b->body->group());
}

WorldState::WorldState(Engine& e) : engine(e) {
  // How far the trees fatten a moving box (Bullet's process-wide setting, 0.05 by default). A
  // truck or a swinging hammer left its thin box nearly every step, and each exit re-sorted the
  // tree and searched the grid again; a unit of slack lets it move for several steps.
  gDbvtMargin = 1.0f;
  world.setGravity(btVector3(0.0f, PhysicsWorld::kGravity, 0.0f));
  world.setForceUpdateAllAabbs(false);  // static colliders are re-placed by hand when they move
  // The islands' union-find keeps what it grew to, as the solver does (ContactSolver).
  world.getSimulationIslandManager()->getUnionFind().allocate(1024);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&same_body_filter);
  // Room for the contacts of a busy street, so the contact steps of a match need not grow it.
  constexpr std::size_t kContacts = 256;
  for (auto* list : {&last_touches, &touching}) list->reserve(kContacts);
  for (auto* list : {&pairs, &now, &ended, &began}) list->reserve(kContacts);
  deliveries.reserve(kContacts);
}

WorldState::~WorldState() {
  for (auto& body : bodies) {
    if (body->in_world) world.removeRigidBody(body->object.get());
    body->body->world_ = nullptr;
    body->body->slot_ = nullptr;
  }
  for (auto& slot : colliders) {
    if (!slot) continue;
    if (slot->in_world && slot->object) world.removeRigidBody(slot->object.get());
    slot->collider->world_ = nullptr;
    slot->collider->slot_ = nullptr;
  }
}

void WorldState::enter(ColliderSlot& slot) {
  ++changes;
  if (slot.in_world) return;
  slot.in_world = true;
  slot.fresh = true;
  slot.teleport = true;
  follow(slot);
  if (!slot.listed_fresh) {
    slot.listed_fresh = true;
    fresh.push_back(&slot);
  }
  BodySlot* body = slot.body;
  if (body != nullptr && !body->body->is_kinematic() && slot.solid() &&
      slot.collider->kind() != Collider::Kind::HalfSpace) {
    slot.as_part = true;
    slot.moving = false;
    slot.object.reset();  // kept from a time as an object of its own
    refresh_body(*body);
    return;
  }
  slot.as_part = false;
  slot.moving = slot.promoted || body != nullptr;
  const ColliderGeometry g = slot.collider->geometry();
  if (!revive_own_object(slot, g)) rebuild_own_object(slot, g);
}

void WorldState::leave(ColliderSlot& slot) {
  ++changes;
  if (!slot.in_world) return;
  slot.in_world = false;
  if (slot.as_part) {
    slot.as_part = false;
    refresh_body(*slot.body);
    slot.shape.reset();
    return;
  }
  // The object and its shape stay for its return (revive_own_object).
  world.removeRigidBody(slot.object.get());
}

// The broadphase looks for an added object's pairs at once, one search of its trees each; a
// break-up adding hundreds of pieces is cheaper with one sweep of the trees in the next step.
// Until then nothing reads the pairs: queries test the trees themselves.
void WorldState::add_object(btRigidBody& object, int group, int mask) {
  broadphase.set_deferring(true);
  world.addRigidBody(&object, group, mask);
}

void WorldState::step() {
  world.stepSimulation(PhysicsWorld::kFixedStep, 0);
  broadphase.set_deferring(false);  // the sweep found the new pairs: back to pairs on each move
}

void WorldState::rebuild_own_object(ColliderSlot& slot, const ColliderGeometry& g) {
  if (slot.object && slot.object->getBroadphaseHandle() != nullptr) world.removeRigidBody(slot.object.get());
  slot.object.reset();
  slot.shape = make_shape(slot.collider->kind(), g);
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape.get());
  slot.object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *slot.object;
  int flags = o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  flags |= slot.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  slot.built_trigger = slot.collider->is_trigger;
  if (slot.built_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  if (slot.moving) o.setActivationState(DISABLE_DEACTIVATION);  // a sleeping kinematic is never tested
  o.setUserPointer(&slot);
  o.setUserIndex(kColliderOwner);
  add_own_object(slot, g);
}

// A collider switched off and on again (a rival's hammer at every window) takes back the
// object and shape it left with while what they were made from holds, in the state a new
// object starts in.
bool WorldState::revive_own_object(ColliderSlot& slot, const ColliderGeometry& g) {
  if (!slot.object || slot.object->getBroadphaseHandle() != nullptr || !g.same_size(slot.built) ||
      slot.collider->is_trigger != slot.built_trigger || slot.object->isKinematicObject() != slot.moving)
    return false;
  btRigidBody& o = *slot.object;
  const btVector3 still(0.0f, 0.0f, 0.0f);
  o.setLinearVelocity(still);
  o.setAngularVelocity(still);
  o.setInterpolationLinearVelocity(still);
  o.setInterpolationAngularVelocity(still);
  o.clearForces();
  o.setHitFraction(1.0f);
  o.setIslandTag(-1);
  o.setCompanionId(-1);
  o.setDeactivationTime(0.0f);
  o.forceActivationState(slot.moving ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  add_own_object(slot, g);
  return true;
}

void WorldState::add_own_object(ColliderSlot& slot, const ColliderGeometry& g) {
  ++changes;
  btRigidBody& o = *slot.object;
  const btTransform t = to_bullet(g.position, g.rotation);
  o.setWorldTransform(t);
  o.setInterpolationWorldTransform(t);
  if (slot.moving)
    add_object(o, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
  else
    add_object(o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  slot.built = g;
  slot.teleport = false;
}

void WorldState::place(ColliderSlot& slot, const ColliderGeometry& g) {
  const btTransform t = to_bullet(g.position, g.rotation);
  btRigidBody& o = *slot.object;
  o.setWorldTransform(t);
  if (slot.teleport || slot.fresh || glm::length(g.position - slot.built.position) > kTeleportDistance)
    o.setInterpolationWorldTransform(t);
  world.updateSingleAabb(&o);
  slot.teleport = false;
  slot.built = g;
}

void WorldState::refresh_body(BodySlot& body) {
  ++changes;
  bodies_to_sync = true;
  RigidBody& rb = *body.body;
  btVector3 velocity(0, 0, 0);
  btVector3 spin(0, 0, 0);
  const bool had = body.in_world;
  if (had) {
    velocity = body.object->getLinearVelocity();
    spin = body.object->getAngularVelocity();
    world.removeRigidBody(body.object.get());
  }
  body.in_world = false;
  body.needs_rebuild = false;
  body.object.reset();
  body.compound.reset();
  body.parts.clear();
  if (body.removing || rb.is_kinematic() || !object_live(rb.object())) return;
  for (ColliderSlot* m : body.members)
    if (m->in_world && m->as_part) body.parts.push_back(m);
  if (body.parts.empty()) return;  // nothing to simulate until a solid collider joins

  SceneObject& object = rb.object();
  const glm::vec3 position = object.position();
  const glm::quat rotation = object.rotation();
  for (ColliderSlot* part : body.parts) {
    part->built = part->collider->geometry();
    part->shape = make_shape(part->collider->kind(), part->built);
  }
  btCollisionShape* shape = body.parts.front()->shape.get();
  const ColliderGeometry& single = body.parts.front()->built;
  if (body.parts.size() > 1 || single.position != position || single.rotation != rotation) {
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts.size()));
    const btTransform inverse = to_bullet(position, rotation).inverse();
    for (ColliderSlot* part : body.parts)
      body.compound->addChildShape(inverse * to_bullet(part->built.position, part->built.rotation), part->shape.get());
    shape = body.compound.get();
  }
  const float mass = std::max(rb.mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_angularDamping = kAngularDamping;
  body.object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *body.object;
  const btTransform t = to_bullet(position, rotation);
  o.setWorldTransform(t);
  o.setInterpolationWorldTransform(t);
  o.setUserPointer(&body);
  o.setUserIndex(kBodyOwner);
  if (!rb.use_gravity()) o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  add_object(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!rb.use_gravity()) o.setGravity(btVector3(0, 0, 0));
  if (had) {
    o.setLinearVelocity(velocity);
    o.setAngularVelocity(spin);
  }
  body.in_world = true;
  body.fresh = true;
  body.written_position = position;
  body.written_rotation = rotation;
}

ColliderSlot::StillPose ColliderSlot::still_pose() const {
  const SceneObject& o = collider->object();
  StillPose pose;
  if (moving || as_part || fresh || o.parent() != nullptr) return pose;
  pose.valid = true;
  pose.position = o.local_position();
  pose.rotation = o.local_rotation();
  pose.scale = o.local_scale();
  pose.center = collider->center;
  collider->local_size(pose.unscaled);
  return pose;
}

bool WorldState::sync_collider(ColliderSlot& slot) {
  const ColliderSlot::StillPose pose = slot.still_pose();
  if (pose.valid && pose == slot.still && slot.collider->is_trigger == slot.built_trigger) {
    slot.resting = true;
    slot.collider->object().watch_moves();
    return true;
  }
  slot.resting = false;
  slot.still = pose;
  const ColliderGeometry g = slot.collider->geometry();
  if (slot.as_part) {
    if (!g.same_size(slot.built)) {
      slot.body->needs_rebuild = true;
      bodies_to_sync = true;
    }
    return false;
  }
  if (!g.same_size(slot.built) || slot.collider->is_trigger != slot.built_trigger) {
    rebuild_own_object(slot, g);
    return false;
  }
  if (g.position == slot.built.position && g.rotation == slot.built.rotation) return false;
  if (!slot.moving && !slot.fresh) {
    // A body-less collider that moves: from now on it follows its object like a kinematic one.
    slot.promoted = true;
    slot.moving = true;
    rebuild_own_object(slot, g);
    return false;
  }
  place(slot, g);
  return false;
}

namespace {
bool by_id(const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; }
}  // namespace

void WorldState::follow(ColliderSlot& slot) {
  slot.resting = false;
  if (slot.following) return;
  slot.following = true;
  woken.push_back(&slot);
}

void WorldState::wake(ColliderSlot& slot) {
  if (slot.in_world && slot.resting) follow(slot);
}

void WorldState::forget(const ColliderSlot& slot) {
  if (slot.following) {
    std::erase(followers, &slot);
    std::erase(woken, &slot);
  }
  if (slot.listed_fresh) std::erase(fresh, &slot);
}

void WorldState::sync_colliders() {
  if (liveness_unknown) {
    // Every collider in registration order, its liveness and then its place, and the followers
    // afresh from what that found.
    liveness_unknown = false;
    for (auto& slot : colliders) {
      if (!slot) continue;
      if (slot->collider->live() != slot->in_world) slot->collider->world_->update_liveness(*slot->collider);
      if (slot->in_world) sync_collider(*slot);
    }
    followers.clear();
    woken.clear();
    for (auto& slot : colliders) {
      if (!slot) continue;
      slot->following = slot->in_world && !slot->resting;
      if (slot->following) followers.push_back(slot.get());
    }
    return;
  }
  // In registration order as before: those that woke join the others where their ids fall.
  if (!woken.empty()) {
    std::sort(woken.begin(), woken.end(), by_id);
    merge_sorted(followers, woken, by_id);
    woken.clear();
  }
  std::size_t kept = 0;
  for (ColliderSlot* slot : followers) {
    if (slot->in_world) sync_collider(*slot);
    slot->following = slot->in_world && !slot->resting;
    if (slot->following) followers[kept++] = slot;
  }
  followers.resize(kept);
}

void WorldState::end_freshness() {
  for (ColliderSlot* slot : fresh) {
    slot->fresh = false;
    slot->listed_fresh = false;
  }
  fresh.clear();
  if (!bodies_to_sync) return;
  for (auto& body : bodies) body->fresh = false;
  bodies_to_sync = false;
}

void WorldState::sync_body(BodySlot& body) {
  if (body.needs_rebuild) refresh_body(body);
  if (!body.in_world) return;
  SceneObject& object = body.body->object();
  const glm::vec3 position = object.position();
  const glm::quat rotation = object.rotation();
  if (position == body.written_position && rotation == body.written_rotation) return;
  // Moved by a script: put the body there, carrying no velocity from the jump.
  btRigidBody& o = *body.object;
  const btTransform t = to_bullet(position, rotation);
  o.setWorldTransform(t);
  o.setInterpolationWorldTransform(t);
  o.activate(true);
  world.updateSingleAabb(&o);
  body.written_position = position;
  body.written_rotation = rotation;
}

void WorldState::sync_fresh() {
  if (!std::is_sorted(fresh.begin(), fresh.end(), by_id)) std::sort(fresh.begin(), fresh.end(), by_id);
  for (ColliderSlot* slot : fresh)
    if (slot->in_world && slot->fresh) sync_collider(*slot);
  if (!bodies_to_sync) return;
  for (auto& body : bodies)
    if (body->fresh || body->needs_rebuild) sync_body(*body);
}

void WorldState::write_back() {
  for (auto& body : bodies) {
    if (!body->in_world || !body->object->isActive()) continue;
    const btTransform& t = body->object->getWorldTransform();
    SceneObject& object = body->body->object();
    object.set_position(to_glm(t.getOrigin()));
    object.set_rotation(to_glm(t.getRotation()));
    body->written_position = object.position();
    body->written_rotation = object.rotation();
  }
}

ColliderSlot* WorldState::resolve(const btCollisionObject* object, int child_index) const {
  if (object->getUserIndex() == kColliderOwner) return static_cast<ColliderSlot*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyOwner) return nullptr;
  const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
  if (body->parts.empty()) return nullptr;
  if (body->parts.size() == 1 || child_index < 0 || child_index >= static_cast<int>(body->parts.size()))
    return body->parts.front();
  return body->parts[static_cast<std::size_t>(child_index)];
}

}  // namespace wy::physics_detail
