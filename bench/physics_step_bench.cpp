// One physics step with 500 awake debris boxes on a floor: through the game's physics layer and
// through a bare Bullet world holding the same boxes, in the same run. The ratio counter is the
// layer's time over bare Bullet's (goal: at most 1.15).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

constexpr int kBoxes = 500;
constexpr int kSettleSteps = 120;
constexpr float kStep = 1.0f / 60.0f;

// A 10 x 10 grid of loose stacks five high, a little apart, as a break-up leaves its pieces.
btVector3 box_place(int i) {
  const int layer = i / 100;
  const int cell = i % 100;
  return {static_cast<float>(cell % 10) * 1.1f, 0.5f + static_cast<float>(layer) * 1.02f,
          static_cast<float>(cell / 10) * 1.1f};
}

// The boxes through the game's layer.
struct LayerWorld {
  wy::Engine engine{wy::SceneList{}};
  std::vector<wy::RigidBody*> bodies;
  wy::PhysicsWorld* world = nullptr;

  LayerWorld() {
    wy::SceneObject& floor = engine.create("Floor");
    floor.set_position({0.0f, -0.5f, 0.0f});
    floor.add<wy::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    for (int i = 0; i < kBoxes; ++i) {
      wy::SceneObject& box = engine.create("Debris");
      const btVector3 p = box_place(i);
      box.set_position({p.x(), p.y(), p.z()});
      box.add<wy::BoxCollider>();
      bodies.push_back(&box.add<wy::RigidBody>());
    }
    world = &engine.system<wy::PhysicsWorld>();
    for (int i = 0; i < kSettleSteps; ++i) world->physics_tick();
  }
  void step() {
    for (wy::RigidBody* body : bodies) body->wake_up();
    world->physics_tick();
  }
};

// The same boxes in a world of Bullet's own, set up as the layer sets up its bodies.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floor_shape{btVector3(100.0f, 0.5f, 100.0f)};
  btRigidBody floor{btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &floor_shape)};
  std::vector<std::unique_ptr<btBoxShape>> shapes;  // one shape a collider, as in the layer
  std::vector<std::unique_ptr<btRigidBody>> boxes;

  BareWorld() {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    world.addRigidBody(&floor);
    for (int i = 0; i < kBoxes; ++i) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
      info.m_angularDamping = 0.05f;
      boxes.push_back(std::make_unique<btRigidBody>(info));
      boxes.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), box_place(i)));
      world.addRigidBody(boxes.back().get());
    }
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0);
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;
  ~BareWorld() {
    for (auto& box : boxes) world.removeRigidBody(box.get());
    world.removeRigidBody(&floor);
  }
  void step() {
    for (auto& box : boxes) box->activate(true);
    world.stepSimulation(kStep, 0);
  }
};

template <class Work>
double seconds_of(Work work) {
  const auto began = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Steps the two worlds in turn, so that whatever else the machine runs weighs on both alike.
void BM_PhysicsStep(benchmark::State& state) {
  LayerWorld layer;
  BareWorld bare;
  double layer_seconds = 0.0;
  double bare_seconds = 0.0;
  for (auto _ : state) {
    layer_seconds += seconds_of([&] { layer.step(); });
    bare_seconds += seconds_of([&] { bare.step(); });
  }
  const auto steps = static_cast<double>(state.iterations());
  state.counters["layer_us"] = layer_seconds / steps * 1e6;
  state.counters["bare_us"] = bare_seconds / steps * 1e6;
  state.counters["ratio"] = layer_seconds / bare_seconds;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
