#pragma once

// Private to the physics layer: the only header that pulls in Bullet.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/broadphase.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace wy {
class Engine;
}

namespace wy::physics_detail {

struct BodySlot;

// What a Bullet object's user index says its user pointer is.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

// One registered collider. It has a Bullet object of its own, except a solid collider of a
// dynamic body, which is a part of that body's shape.
struct ColliderSlot {
  Collider* collider = nullptr;
  std::uint64_t id = 0;      // registration order: the deterministic order of colliders
  std::size_t index = 0;     // in the world's colliders
  BodySlot* body = nullptr;  // the rigid body it belongs to
  std::unique_ptr<btCollisionShape> shape;
  // Static, kinematic or trigger object of its own, kept out of the world while the collider is.
  std::unique_ptr<btRigidBody> object;
  bool in_world = false;
  bool as_part = false;   // inside its dynamic body's shape rather than an object of its own
  bool moving = false;    // in the kinematic group: follows its object every step
  bool promoted = false;  // a body-less collider that moved: it stays in the kinematic group
  bool fresh = true;      // not yet through a step: placing it is not a move
  bool teleport = true;   // its next placement carries no velocity
  bool built_trigger = false;
  // Its last sync found it as it was before: out of the per-tick sync until a change of its
  // fields or its object's place wakes it.
  bool resting = false;
  bool following = false;  // in the world's followers or woken
  bool listed_fresh = false;
  ColliderGeometry built;  // what its shape and pose were made from
  // Kinematic: the two bases of its last move whose spin Bullet worked out, and that spin.
  struct Spin {
    bool known = false;
    btMatrix3x3 from;
    btMatrix3x3 to;
    btVector3 velocity;
  } spin;
  // A still collider on a top-level object (a building, a wall): its object's transform and its
  // own fields when it was last synced. While they hold, its geometry is the same and is not
  // computed again.
  struct StillPose {
    bool valid = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{0.0f};
    glm::vec3 center{0.0f};
    ColliderGeometry unscaled;
    bool operator==(const StillPose&) const = default;
  } still;

  StillPose still_pose() const;

  bool solid() const { return !collider->is_trigger; }
  SceneObject& unit_object() const;  // the object that names this side in collision callbacks
};

struct BodySlot {
  RigidBody* body = nullptr;
  std::uint64_t id = 0;
  std::vector<ColliderSlot*> members;  // every registered collider that belongs to it
  // Dynamic only: the simulated object, its shape's parts (child index = position) and the
  // pose last written back, by which a move made by a script is told apart.
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderSlot*> parts;
  bool in_world = false;
  bool fresh = true;
  bool needs_rebuild = false;
  bool removing = false;  // its component is going: rebuild nothing
  glm::vec3 written_position{0.0f};
  glm::quat written_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Kinematic trucks: the object's world matrix after the last depenetration; a truck that
  // has not moved since is not the one that gives way.
  glm::mat4 settled{0.0f};
};

// A pair touching at the end of a step. Trigger pairs are keyed by the two colliders' ids,
// collision pairs by the creation indices of the two sides' unit objects (lower first).
struct ContactPair {
  bool trigger = false;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  ColliderSlot* first = nullptr;   // side a's collider (for collisions the first that touched)
  ColliderSlot* second = nullptr;  // side b's
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from side b toward side a

  auto key() const { return std::tuple(trigger, a, b); }
};

// One callback to one receiving object about one side of a pair.
struct ContactDelivery {
  bool enter = false;
  std::uint64_t receiver_index = 0;
  std::uint64_t other_index = 0;
  std::uint64_t own_id = 0;
  std::uint64_t other_id = 0;
  SceneObject* receiver = nullptr;
  ContactPair pair;
  bool receiver_is_a = true;

  auto order() const { return std::tuple(enter, receiver_index, other_index, own_id, other_id); }
};

// Refuses broadphase pairs of two colliders of one body, which never touches itself, of two
// bodies of one group, of a collider that meets no kinematic one with anything but a dynamic
// body's solid part, and of contact layers that do not meet.
struct SameBodyFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Bullet's own passes over the bounding boxes, the kinematic state and the simulation islands
// walk every object, the city's thousand buildings among them, at every step. Here they walk
// the non-static bodies only, in the order of the world's object array as Bullet's do, so a
// step comes out the same: an object's flags are set before it joins the world and never
// change there, and a static object is never active, never kinematic and never in an island.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    movers_.reserve(1024);  // trucks, hammers and the pieces of a few wrecks at once
  }

  void updateAabbs() override;
  // Only these change the object array, and with it the movers or their order.
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;

 protected:
  void saveKinematicState(btScalar time_step) override;
  void calculateSimulationIslands() override;

 private:
  // The non-static bodies by their index in the object array, sorted again only after the
  // array changed.
  const std::vector<btRigidBody*>& movers();
  std::vector<btRigidBody*> movers_;
  bool movers_stale_ = true;
};

// Bullet's solver grows its per-step arrays to the most contacts a step has had and keeps them:
// room made with the world spares the steps of a match (a wreck's pieces landing) that growth.
// Room changes no result.
class ContactSolver : public btSequentialImpulseConstraintSolver {
 public:
  ContactSolver();
};

struct WorldState {
  explicit WorldState(Engine& engine);
  ~WorldState();

  Engine& engine;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  Broadphase broadphase;
  ContactSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  SameBodyFilter same_body_filter;

  std::uint64_t next_id = 0;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;  // registration order, with the removed ones' places empty
  std::size_t removed_colliders = 0;
  // The colliders each physics tick syncs, by id: every one in the world but those resting.
  // Those that entered or woke since the last tick wait in woken, those fresh since then also
  // in fresh.
  std::vector<ColliderSlot*> followers;
  std::vector<ColliderSlot*> woken;
  std::vector<ColliderSlot*> fresh;
  // An object changed its parent since the last tick: a collider below may have gone live or
  // not without a word, so the next tick looks at every collider.
  bool liveness_unknown = true;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  // Some body may be fresh or need a rebuild: set by every refresh, cleared when a tick ends
  // their freshness, so that a query between ticks need not look at every body.
  bool bodies_to_sync = true;
  std::vector<ContactPair> pairs;  // sorted by key
  // What the touching manifolds were at the last delivery, and a count of changes to the
  // Bullet objects and pairs: when neither moved, the pairs are the same and need no diff.
  struct Touch {
    const btCollisionObject* a;
    const btCollisionObject* b;
    int index_a;
    int index_b;
    const btManifoldPoint* point;  // valid in the step that found it only
    bool operator==(const Touch& o) const {
      return a == o.a && b == o.b && index_a == o.index_a && index_b == o.index_b;
    }
  };
  std::vector<Touch> last_touches;
  std::uint64_t changes = 0;
  std::uint64_t changes_at_last_delivery = ~0ull;
  // Kept between steps so that a step allocates nothing once they have grown.
  std::vector<Touch> touching;
  std::vector<ContactPair> now, ended, began;
  std::vector<ContactDelivery> deliveries;

  // Membership in the world (bullet_objects.cpp)
  void add_object(btRigidBody& object, int group, int mask);
  void step();  // one Bullet step
  void enter(ColliderSlot& slot);
  void leave(ColliderSlot& slot);  // internal: keeps its contact pairs
  void refresh_body(BodySlot& body);
  void rebuild_own_object(ColliderSlot& slot, const ColliderGeometry& geometry);
  bool revive_own_object(ColliderSlot& slot, const ColliderGeometry& geometry);  // false: it needs a rebuild
  void add_own_object(ColliderSlot& slot, const ColliderGeometry& geometry);
  void place(ColliderSlot& slot, const ColliderGeometry& geometry);
  bool sync_collider(ColliderSlot& slot);  // true when it found nothing changed
  void sync_colliders();
  void follow(ColliderSlot& slot);
  void wake(ColliderSlot& slot);
  void forget(const ColliderSlot& slot);  // before it is freed
  void sync_body(BodySlot& body);
  void sync_fresh();
  void end_freshness();  // after a tick's syncs
  void write_back();
  ColliderSlot* resolve(const btCollisionObject* object, int child_index) const;

  // Contacts (contacts.cpp)
  void drop_pairs_of(const ColliderSlot& slot);
  void deliver_contacts();

  // Trucks (depenetration.cpp)
  void depenetrate();
};

// Whether a sphere overlaps or touches a box, sphere or capsule shape placed at t.
bool sphere_touches(const btCollisionShape& shape, const btTransform& t, const btVector3& centre, float radius);

btTransform to_bullet(const glm::vec3& position, const glm::quat& rotation);
inline btVector3 to_bullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat to_glm(const btQuaternion& q);

}  // namespace wy::physics_detail
