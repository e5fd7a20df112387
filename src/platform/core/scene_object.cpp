/*
 * Keeps the tree of scene objects. Local position, rotation and scale are the source; world values
 * are caches, marked stale down the tree and worked out again from the parent's when needed.
 * Setters of world values convert into the parent's space and store local ones. Activity is
 * instead pushed down at once, and hooks run after the flags have settled.
 */
#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace wy {

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t creation_index)
    : engine_(&engine), name_(std::move(name)), creation_index_(creation_index) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_tag(std::string tag) {
  if (tag == tag_) return;
  // The engine is told while tag_ still holds the old tag.
  engine_->retag(*this, tag);
  tag_ = std::move(tag);
}

void SceneObject::set_active(bool active) {
  if (active_ == active) return;
  // Read before the change: switching off an object that was already inactive through its parent
  // must not call the hooks again.
  const bool was_active = active_in_hierarchy();
  active_ = active;
  refresh_active_in_hierarchy();
  if (!active) engine_->end_sequences_of_inactive();
  engine_->notify_activity_changed(*this);
  if (!active && was_active && !destroyed_) tell_deactivated();
}

// Needs an object that was active in the tree until now. A child switched off by itself is skipped
// with everything below it, as it was inactive before.
void SceneObject::tell_deactivated() {
  // By index and copies: a hook may add components or move children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.enabled() && c.started()) c.deactivated();
  }
  // The children as they were, on the stack while they are few (a dust cloud's puffs).
  constexpr std::size_t kOnStack = 16;
  // Filled only up to the child count; the span leaves the rest unread.
  std::array<SceneObject*, kOnStack> few;
  std::vector<SceneObject*> many;
  std::span<SceneObject* const> children;
  if (children_.size() <= kOnStack) {
    std::copy(children_.begin(), children_.end(), few.begin());
    children = {few.data(), children_.size()};
  } else {
    many = children_;
    children = many;
  }
  for (SceneObject* child : children)
    if (child->active_ && !child->destroyed_) child->tell_deactivated();
}

// The parent must not be this object or one below it, as the walks up and down the tree rely on it
// having no loops. Local values are kept, so the object's world placement changes with its parent.
void SceneObject::set_parent(SceneObject* parent) {
  if (parent_ == parent) return;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // The cached world values came from the old parent, so they are marked before anyone is told of
  // the move.
  make_stale(kAllStale);
  refresh_active_in_hierarchy();
  moved();
  // A new object has nothing below it yet that a system keeps, a removed one no longer.
  if (!removed_ && (!components_.empty() || !children_.empty())) engine_->notify_reparented(*this);
}

void SceneObject::tell_moved() {
  // Cleared before the call, so a watch set again during it is not lost.
  moves_watched_ = false;
  engine_->notify_moved(*this);
}

void SceneObject::refresh_active_in_hierarchy() {
  const bool active = active_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
  if (active == active_in_hierarchy_) return;  // then so is everything below
  // Set before going down, because the children read their parent's flag.
  active_in_hierarchy_ = active;
  if (active) engine_->note_liveness_gained();
  for (SceneObject* child : children_) child->refresh_active_in_hierarchy();
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o;
}

void SceneObject::make_stale_here_and_below(std::uint8_t values) {
  stale_ |= values;
  for (SceneObject* child : children_) child->make_stale(values);
}

glm::mat4 SceneObject::work_out_matrix() const {
  // Translation × rotation × scale written out column by column: the rotation's columns
  // scaled, then the position, instead of two full products of 4 × 4 matrices.
  const glm::mat3 turn = glm::mat3_cast(local_rotation_);
  const glm::mat4 local(glm::vec4(turn[0] * local_scale_.x, 0.0f), glm::vec4(turn[1] * local_scale_.y, 0.0f),
                        glm::vec4(turn[2] * local_scale_.z, 0.0f), glm::vec4(local_position_, 1.0f));
  // The parent's matrix stands on the left: a point is placed in the parent's space first, then in
  // the world.
  world_matrix_ = parent_ != nullptr ? parent_->world_matrix() * local : local;
  stale_ &= ~kMatrixStale;
  return world_matrix_;
}

const glm::mat4& SceneObject::world_inverse() const {
  if (stale_ & kInverseStale) {
    // world_matrix() brings the matrix up to date first if that is stale too.
    world_inverse_ = glm::inverse(world_matrix());
    stale_ &= ~kInverseStale;
  }
  return world_inverse_;
}

// Needs a parent, which is read without a check. The object's own rotation and scale do not affect
// its position, so its own matrix is not worked out here.
glm::vec3 SceneObject::work_out_position() const {
  world_position_ = glm::vec3(parent_->world_matrix() * glm::vec4(local_position_, 1.0f));
  stale_ &= ~kPositionStale;
  return world_position_;
}

void SceneObject::set_position(const glm::vec3& world) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
  set_local_position(parent_ == nullptr ? world : glm::vec3(parent_->world_inverse() * glm::vec4(world, 1.0f)));
}

glm::quat SceneObject::work_out_rotation() const {
  // Kept for an object without a parent too: its children's were worked out from it.
  world_rotation_ = parent_ != nullptr ? parent_->rotation() * local_rotation_ : local_rotation_;
  stale_ &= ~kRotationStale;
  return world_rotation_;
}

void SceneObject::set_rotation(const glm::quat& world) {
  // Undoes the parent's rotation from the left, the side on which work_out_rotation() applies it.
  set_local_rotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 SceneObject::work_out_scale() const {
  // Multiplied axis by axis without regard to rotation, so it is inexact under a turned parent
  // with uneven scale.
  world_scale_ = parent_ != nullptr ? parent_->lossy_scale() * local_scale_ : local_scale_;
  stale_ &= ~kScaleStale;
  return world_scale_;
}

glm::vec3 SceneObject::forward() const { return rotation() * kForward; }
glm::vec3 SceneObject::right() const { return rotation() * kRight; }
glm::vec3 SceneObject::up() const { return rotation() * kUp; }

// The offset runs along the object's own axes but in world units; its scale does not stretch it.
void SceneObject::translate(const glm::vec3& offset) { set_position(position() + rotation() * offset); }

void SceneObject::rotate(const glm::vec3& degrees) {
  // Multiplying on the right turns about the object's own axes. Normalizing keeps rounding errors
  // from adding up over many small turns.
  set_local_rotation(glm::normalize(local_rotation_ * euler_degrees(degrees)));
}

// A point at the object's own position leaves the rotation as it is.
void SceneObject::look_at(const glm::vec3& point) { set_rotation(look_rotation(point - position(), rotation())); }

// The owner, type, place and steps are set, and the component is in the list, before the engine
// and then created() see it. Its place is its index in components_.
void SceneObject::attach(std::unique_ptr<Component> component, std::uint8_t steps, std::uint32_t type) {
  component->object_ = this;
  component->type_ = type;
  component->place_ = static_cast<std::uint32_t>(components_.size());
  component->steps_ = steps;
  Component& c = *component;
  // Room for a building's own components and the two its break adds, in one allocation.
  constexpr std::size_t kComponentsAhead = 8;
  if (components_.empty()) components_.reserve(kComponentsAhead);
  components_.push_back(std::move(component));
  engine_->component_added(c);
  c.created();
}

void SceneObject::mark_destroyed() {
  // Queued once however often it is marked; the walk still goes down, which catches children
  // attached since the first call.
  if (!destroyed_) engine_->destroyed_.push_back(this);
  destroyed_ = true;
  for (SceneObject* child : children_) child->mark_destroyed();
}

void fail_missing_reference() {
  std::fputs("wreckyard: a scene reference is unset or its object no longer exists (broken scene)\n", stderr);
  std::abort();
}

}  // namespace wy
