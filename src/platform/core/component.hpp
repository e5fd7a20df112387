#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/sequence.hpp"

namespace wy {

class SceneObject;
class Engine;
class Collider;
struct Collision;

// A behaviour attached to a scene object. A component opts into the engine's steps by
// overriding them; it gets them only while it is enabled and its object is active in the
// hierarchy. start() runs once, at the start of the first frame the component is live.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, object active in the hierarchy and not destroyed.
  inline bool live() const;  // defined with SceneObject: the steps and the animators ask it of each
  bool started() const { return started_; }

  // Runs the sequence up to its first wait; it then belongs to this component's object.
  // on_end, when given, learns how it ended.
  void start_sequence(Sequence sequence, SequenceEndHook on_end = {});

  virtual void created() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixed_update() {}
  virtual void late_update() {}
  // When the object is removed, by a destroy or by its scene being unloaded.
  virtual void on_destroy() {}
  // After set_enabled changed the state (engine parts that must react at once: colliders).
  virtual void enabled_changed() {}
  // On every component of an object kept across a scene load, once the old scene's systems
  // are gone and before the new scene is built: engine parts that registered with a scene
  // system when created (colliders, bodies, animators) join the new scene's here.
  virtual void rejoin_systems() {}
  // After its object, or an ancestor, was deactivated while this started component was enabled
  // and its object active. The object's timed sequences have already ended: this is where a
  // script finishes what they would have finished.
  virtual void deactivated() {}

  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_trigger_exit(Collider& /*other*/) {}
  virtual void on_collision_enter(const Collision& /*collision*/) {}
  virtual void on_collision_exit(const Collision& /*collision*/) {}

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  std::uint32_t place_ = 0;  // its index among its object's components: its step order there
  std::uint32_t type_ = 0;   // type_ids::of its own type
  std::uint8_t steps_ = 0;   // component_steps it overrides
  bool enabled_ = true;
  bool started_ = false;
};

// The repeated steps a component type overrides: the engine calls a component in those only,
// so the many that override none (meshes, colliders) cost the frame nothing.
namespace component_steps {
inline constexpr std::uint8_t kFixedUpdate = 1;
inline constexpr std::uint8_t kUpdate = 2;
inline constexpr std::uint8_t kLateUpdate = 4;

// A step T leaves as it is names Component's own member; one it cannot name (a private
// override, two bases that both have it) counts as overridden.
using Step = void (Component::*)();
template <class T>
concept keeps_fixed_update = requires {
  requires std::is_same_v<decltype(&T::fixed_update), Step>;
};
template <class T>
concept keeps_update = requires {
  requires std::is_same_v<decltype(&T::update), Step>;
};
template <class T>
concept keeps_late_update = requires {
  requires std::is_same_v<decltype(&T::late_update), Step>;
};

template <class T>
constexpr std::uint8_t overridden_by() {
  return (keeps_fixed_update<T> ? 0 : kFixedUpdate) | (keeps_update<T> ? 0 : kUpdate) |
         (keeps_late_update<T> ? 0 : kLateUpdate);
}
}  // namespace component_steps

}  // namespace wy
