#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/type_id.hpp"

namespace wy {

// An object of a scene: a name, a tag, an active state, a place in the hierarchy, a transform
// and the components that give it behaviour. Objects are made and owned by the Engine.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Engine& engine, std::string name, std::uint64_t creation_index);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // Identity
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  static constexpr std::string_view kUntagged = "Untagged";
  void set_tag(std::string tag);
  std::uint64_t creation_index() const { return creation_index_; }
  Engine& engine() const { return *engine_; }
  Ref<SceneObject> ref() { return Ref<SceneObject>(*this); }

  // Active state; deactivating ends the timed sequences of this object and its children.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  // Marked by a destroy; removed at the end of the frame.
  bool destroyed() const { return destroyed_; }
  bool kept_across_loads() const { return keep_across_loads_; }

  // Hierarchy; set_parent keeps the local transform values.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  void set_parent(SceneObject* parent);
  SceneObject* root();

  // Transform
  const glm::vec3& local_position() const { return local_position_; }
  void set_local_position(const glm::vec3& p) {
    local_position_ = p;
    make_stale(kPlaceStale);
    moved();
  }
  const glm::quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const glm::quat& r) {
    local_rotation_ = r;
    make_stale(kPlaceStale | kRotationStale);
    moved();
  }
  const glm::vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    make_stale(kPlaceStale | kScaleStale);
    moved();
  }
  void set_local_scale(float s) { set_local_scale(glm::vec3(s)); }

  // The kept world values are read here, without a call; a stale one is worked out anew.
  glm::vec3 position() const {
    if (parent_ == nullptr) return local_position_;
    return stale_ & kPositionStale ? work_out_position() : world_position_;
  }
  void set_position(const glm::vec3& world);
  glm::quat rotation() const { return stale_ & kRotationStale ? work_out_rotation() : world_rotation_; }
  void set_rotation(const glm::quat& world);
  glm::vec3 lossy_scale() const { return stale_ & kScaleStale ? work_out_scale() : world_scale_; }
  glm::mat4 world_matrix() const { return stale_ & kMatrixStale ? work_out_matrix() : world_matrix_; }
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  // Move in own axes (scale not applied), turn in own axes by angles in degrees, face a point.
  void translate(const glm::vec3& offset);
  void rotate(const glm::vec3& euler_degrees);
  void look_at(const glm::vec3& point);

  // Asks the scene systems to hear (SceneSystem::object_moved) of the next change of this
  // object's transform or parent, once: a system that keeps what it made from a still object
  // (a collider's place) need not look at it every step.
  void watch_moves() { moves_watched_ = true; }

  // Components
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), component_steps::overridden_by<T>(), type_ids::of<T>());
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (T* t = as<T>(*c)) return t;
    return nullptr;
  }
  // The first T on this object or the nearest ancestor that has one.
  template <class T>
  T* get_in_parents() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  template <class T>
  void collect_in_children(std::vector<T*>& out) {
    for (const auto& c : components_)
      if (T* t = as<T>(*c)) out.push_back(t);
    for (SceneObject* child : children_) child->collect_in_children(out);
  }
  // The component as a T, or null. Whether a type of component is a T is asked of
  // dynamic_cast once and then looked up: searches by type walk the components of many
  // objects each frame, and dynamic_cast compares type names at every step. Main thread only.
  template <class T>
  static T* as(Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
      return &c;
    } else if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
      constexpr std::uint32_t kTypesKept = 512;
      enum Known : std::uint8_t { kNotAsked, kIsT, kIsNotT };
      static std::array<Known, kTypesKept> known{};
      if (c.type_ >= kTypesKept) return dynamic_cast<T*>(&c);
      Known& is = known[c.type_];
      if (is == kNotAsked) is = dynamic_cast<T*>(&c) != nullptr ? kIsT : kIsNotT;
      return is == kIsT ? static_cast<T*>(&c) : nullptr;
    } else {
      return dynamic_cast<T*>(&c);  // an interface that is not a component
    }
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> component, std::uint8_t steps, std::uint32_t type);
  // After its own active state or its parent changed: the cached state of it and below.
  void refresh_active_in_hierarchy();
  void moved() {
    if (moves_watched_) tell_moved();
  }
  // The world values are worked out at the first ask after a change here or above, and kept:
  // colliders, the driver and the labels ask for the same places many times a frame. A value
  // stale here is stale everywhere below, so marking stops where it already is.
  static constexpr std::uint8_t kMatrixStale = 1;
  static constexpr std::uint8_t kInverseStale = 2;
  static constexpr std::uint8_t kPositionStale = 4;
  static constexpr std::uint8_t kRotationStale = 8;
  static constexpr std::uint8_t kScaleStale = 16;
  static constexpr std::uint8_t kPlaceStale = kMatrixStale | kInverseStale | kPositionStale;
  static constexpr std::uint8_t kAllStale = kPlaceStale | kRotationStale | kScaleStale;
  void make_stale(std::uint8_t values) {
    if ((stale_ & values) != values) make_stale_here_and_below(values);
  }
  void make_stale_here_and_below(std::uint8_t values);
  const glm::mat4& world_inverse() const;
  glm::vec3 work_out_position() const;
  glm::quat work_out_rotation() const;
  glm::vec3 work_out_scale() const;
  glm::mat4 work_out_matrix() const;
  void tell_moved();
  void mark_destroyed();
  void tell_deactivated();

  Engine* engine_;
  std::string name_;
  std::string tag_{kUntagged};
  std::uint64_t creation_index_;
  bool active_ = true;
  bool active_in_hierarchy_ = true;  // active_ here and up the hierarchy, kept by set_active and set_parent
  bool destroyed_ = false;
  bool removed_ = false;
  bool keep_across_loads_ = false;
  bool moves_watched_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  mutable std::uint8_t stale_ = kAllStale;
  mutable glm::vec3 world_position_;
  mutable glm::quat world_rotation_;
  mutable glm::vec3 world_scale_;
  mutable glm::mat4 world_matrix_;
  mutable glm::mat4 world_inverse_;
  std::vector<std::unique_ptr<Component>> components_;
};

bool Component::live() const { return enabled_ && !object_->destroyed() && object_->active_in_hierarchy(); }

template <class T>
Ref<T>::Ref(T& target) : target_(&target) {
  if constexpr (std::is_same_v<T, SceneObject>)
    owner_ = target.weak_from_this();
  else
    owner_ = target.object().weak_from_this();
}

}  // namespace wy
