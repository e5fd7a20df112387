#pragma once

namespace wy {

class SceneObject;

// A per-scene subsystem the engine steps at fixed points of the frame (the physics world, the
// animation players). Made on first use and dropped when the scene is unloaded, after every
// object of that scene has been removed.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void physics_tick() {}
  virtual void animate(float /*delta_time*/) {}
  virtual void object_destroyed(SceneObject& /*object*/) {}
  // The object's own active state changed (its children's liveness may have changed with it).
  virtual void object_activity_changed(SceneObject& /*object*/) {}
  // The object was given another parent (what is below it may have gone active or inactive).
  virtual void object_reparented(SceneObject& /*object*/) {}
  // The object's transform or parent changed after it asked for this (SceneObject::watch_moves).
  virtual void object_moved(SceneObject& /*object*/) {}
};

}  // namespace wy
