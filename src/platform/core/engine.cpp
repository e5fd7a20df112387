#include "platform/core/engine.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/sorted_merge.hpp"

namespace wy {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(SceneList scenes, std::unique_ptr<StoredSettings> settings)
    : scenes_(std::move(scenes)),
      settings_(settings ? std::move(settings) : std::make_unique<StoredSettings>()),
      audio_pause_(events_),
      previous_current_(g_current) {
  g_current = this;
  // Rivals keep hundreds of hammer windows running at once, and the list keeps ended ones
  // until they are half of it; it need not grow in a match.
  constexpr std::size_t kSequencesAhead = 2048;
  sequences_.reserve(kSequencesAhead);
  wakes_.reserve(kSequencesAhead);
  frames_to_free_.reserve(kSequencesAhead);
  due_.reserve(kSequencesAhead);
  timed_destroys_.reserve(1024);  // every piece of a break-up waits to be removed
  destroyed_.reserve(1024);
}

Engine::~Engine() {
  unload_scene();
  // Sequences of kept objects still waiting end with the engine, before the objects, and
  // without their end hooks, as those objects get no on_destroy either.
  for (std::size_t i = 0; i < sequences_.size(); ++i)
    if (!sequences_[i].ended) mark_ended(i);
  reap_sequences();
  objects_.clear();  // objects kept across loads go last
  settings_->end_of_frame();
  settings_->flush();
  g_current = previous_current_;
}

Engine& Engine::current() { return *g_current; }

std::uint32_t type_ids::make() {
  static std::atomic<std::uint32_t> next{0};
  return next++;
}

bool Engine::in_step_order(const Component* a, const Component* b) {
  const std::uint64_t object_a = a->object().creation_index();
  const std::uint64_t object_b = b->object().creation_index();
  return object_a != object_b ? object_a < object_b : a->place_ < b->place_;
}

void Engine::insert_in_step_order(std::vector<Component*>& components, Component* c) {
  // Mostly in order already: the components of a new object come after every other.
  if (components.empty() || in_step_order(components.back(), c))
    components.push_back(c);
  else
    components.insert(std::upper_bound(components.begin(), components.end(), c, in_step_order), c);
}

Engine& Component::engine() const { return object_->engine(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A started one is waiting for nothing: the rivals' hammers switch their colliders on and
  // off all match, and the waiting components need not be looked at for that.
  if (enabled && !started_) engine().note_liveness_gained();
  enabled_changed();
}

void Component::start_sequence(Sequence sequence, SequenceEndHook on_end) {
  object_->engine().start_sequence(std::move(sequence), *object_, std::move(on_end));
}

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
  handle.promise().wake_at = Engine::current().time().time + seconds;
}

// ---- objects

SceneObject& Engine::create(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name), next_index_++);
  object->set_parent(parent);
  objects_.push_back(object);
  return *object;
}

void Engine::destroy(SceneObject& object, float delay) {
  if (object.destroyed()) return;
  if (delay > 0.0f) {
    timed_destroys_.push_back({object.weak_from_this(), time_.time + delay});
    return;
  }
  object.mark_destroyed();
  removals_due_ = true;
  notify_destroyed(object);
  end_sequences_of_inactive();
}

void Engine::notify_destroyed(SceneObject& object) {
  for (auto& [type, system] : systems_) system->object_destroyed(object);
  for (SceneObject* child : object.children()) notify_destroyed(*child);
}

void Engine::notify_activity_changed(SceneObject& object) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->object_activity_changed(object);
}

void Engine::notify_reparented(SceneObject& object) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->object_reparented(object);
}

void Engine::notify_moved(SceneObject& object) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->object_moved(object);
}

void Engine::keep_across_loads(SceneObject& object) { object.root()->keep_across_loads_ = true; }

SceneObject* Engine::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->removed_ && o->name() == name) return o.get();
  return nullptr;
}

SceneObject& Engine::find_required(std::string_view name) const {
  SceneObject* found = find(name);
  if (found == nullptr) fail_missing_reference();
  return *found;
}

std::vector<SceneObject*> Engine::find_all(std::string_view name) const {
  std::vector<SceneObject*> found;
  for (const auto& o : objects_)
    if (!o->removed_ && o->name() == name) found.push_back(o.get());
  return found;
}

const std::vector<SceneObject*>* Engine::tagged(std::string_view tag) const {
  for (const Tagged& t : tagged_)
    if (t.tag == tag) return &t.objects;
  return nullptr;
}

void Engine::untag(const SceneObject& object) {
  for (Tagged& t : tagged_)
    if (t.tag == object.tag()) std::erase(t.objects, &object);
}

void Engine::retag(SceneObject& object, std::string_view tag) {
  const auto later = [](const SceneObject* a, const SceneObject* b) {
    return a->creation_index() < b->creation_index();
  };
  untag(object);
  if (tag == SceneObject::kUntagged) return;
  auto group = std::find_if(tagged_.begin(), tagged_.end(), [&](const Tagged& t) { return t.tag == tag; });
  if (group == tagged_.end()) group = tagged_.insert(tagged_.end(), Tagged{std::string(tag), {}});
  std::vector<SceneObject*>& objects = group->objects;
  // Mostly a new object, which comes after every other.
  objects.insert(std::upper_bound(objects.begin(), objects.end(), &object, later), &object);
}

SceneObject* Engine::find_with_tag(std::string_view tag) const {
  if (const std::vector<SceneObject*>* objects = tagged(tag)) {
    for (SceneObject* o : *objects)
      if (!o->destroyed() && o->active_in_hierarchy()) return o;
    return nullptr;
  }
  for (const auto& o : objects_)
    if (o->tag() == tag && !o->destroyed() && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  find_all_with_tag(tag, found);
  return found;
}

void Engine::find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& found) const {
  found.clear();
  if (const std::vector<SceneObject*>* objects = tagged(tag)) {
    for (SceneObject* o : *objects)
      if (!o->destroyed() && o->active_in_hierarchy()) found.push_back(o);
    return;
  }
  for (const auto& o : objects_)
    if (o->tag() == tag && !o->destroyed() && o->active_in_hierarchy()) found.push_back(o.get());
}

// ---- scenes

int Engine::scene_index(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::active_scene_name() const {
  static const std::string none;
  return active_scene_ >= 0 ? scenes_[static_cast<std::size_t>(active_scene_)].name : none;
}

void Engine::load_scene(std::string_view name) {
  const int index = scene_index(name);
  if (index < 0) {
    log_line("Scene '" + std::string(name) + "' is not in the build's scene list");
    return;
  }
  requested_scene_ = index;
}

void Engine::load_scene(int index) {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) {
    log_line("Scene index " + std::to_string(index) + " is not in the build's scene list");
    return;
  }
  requested_scene_ = index;
}

bool Engine::load_scene_now(std::string_view name) { return load_scene_now(scene_index(name)); }

bool Engine::load_scene_now(int index) {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) return false;
  requested_scene_ = -1;
  unload_scene();
  active_scene_ = index;
  // Only kept objects are left: they take part in the new scene as they did in the old one.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) objects_[i]->components_[k]->rejoin_systems();
  scenes_[static_cast<std::size_t>(index)].build(*this);
  return true;
}

void Engine::unload_scene() {
  for (auto& o : objects_)
    if (!o->root()->keep_across_loads_) o->mark_destroyed();
  removals_due_ = true;
  end_sequences_of_inactive();
  remove_destroyed();
  // Delayed destroys of objects kept across the load still come due.
  std::erase_if(timed_destroys_, [](const TimedDestroy& d) { return d.object.expired(); });
  // Systems go after the objects, whose components may still hold parts of them.
  while (!systems_.empty()) systems_.pop_back();
}

// ---- frames

void Engine::advance_virtual_clock() {
  ++time_.frame;
  const int rate = time_.target_frame_rate > 0 ? time_.target_frame_rate : GameTime::kPhysicsRate;
  if (paused()) {
    time_.delta_time = 0.0f;
    return;
  }
  ++clock_frames_;
  if (rate != clock_rate_) {
    // Rebase so a changed rate takes effect from this frame without a jump.
    clock_base_time_ = clock_frames_ == 0 ? 0.0 : time_.time + 1.0 / rate;
    clock_base_frames_ = clock_frames_;
    clock_rate_ = rate;
  }
  const double previous = time_.time;
  time_.time = clock_base_time_ + static_cast<double>(clock_frames_ - clock_base_frames_) / rate;
  time_.delta_time = clock_frames_ == 0 ? 1.0f / static_cast<float>(rate) : static_cast<float>(time_.time - previous);
}

void Engine::run_frame() {
  advance_virtual_clock();
  step();
}

void Engine::run_frame(double real_seconds) {
  ++time_.frame;
  if (time_.frame == 0) {
    // The first frame starts the clock at 0, as a headless run does, so it has one physics tick.
    time_.delta_time = 1.0f / static_cast<float>(time_.target_frame_rate > 0 ? time_.target_frame_rate : 60);
  } else if (paused()) {
    time_.delta_time = 0.0f;
  } else {
    const double dt = std::clamp(real_seconds, 0.0, 0.1);  // a stall must not explode the physics
    time_.time += dt;
    time_.delta_time = static_cast<float>(dt);
  }
  step();
}

void Engine::step() {
  run_posted();
  if (!paused()) {
    run_starts();
    run_physics_ticks();
    run_step(updates_, [](Component& c) { c.update(); });
    run_due_sequences();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->animate(time_.delta_time);
    run_step(late_updates_, [](Component& c) { c.late_update(); });
  }
  end_of_frame();
}

void Engine::run_posted() {
  // Work posted while this runs waits for the frame after.
  std::vector<std::function<void()>> due;
  due.swap(posted_);
  for (auto& work : due) work();
}

void Engine::run_starts() {
  // Those waiting can only have become live through an enable or an activation since the last
  // pass; one during this pass (of a component it has passed) is seen at the next.
  if (added_.empty() && !liveness_gained_) return;
  liveness_gained_ = false;
  // Only the components there when the pass begins: one added by a first-frame step (to any
  // object) waits in added_ for the next frame's pass, and has no other step before it.
  // Components are never removed before the end of the frame, so the pointers hold.
  if (!added_.empty()) {
    if (!std::is_sorted(added_.begin(), added_.end(), in_step_order))
      std::sort(added_.begin(), added_.end(), in_step_order);
    merge_sorted(unstarted_, added_, in_step_order);
    added_.clear();
  }
  bool any_started = false;
  for (Component* c : unstarted_) {
    if (!c->live()) continue;  // an earlier first-frame step may have hidden it
    c->started_ = true;
    any_started = true;
    join_steps(*c);
    c->start();
  }
  if (any_started) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void Engine::join_steps(Component& c) {
  if (c.steps_ & component_steps::kFixedUpdate) insert_in_step_order(fixed_updates_, &c);
  if (c.steps_ & component_steps::kUpdate) insert_in_step_order(updates_, &c);
  if (c.steps_ & component_steps::kLateUpdate) insert_in_step_order(late_updates_, &c);
}

template <class Step>
void Engine::run_step(const std::vector<Component*>& components, Step step) {
  // No component joins or leaves a step list during a pass: they join at their first-frame
  // step and leave at the end of the frame.
  for (Component* c : components)
    if (c->live()) step(*c);
}

void Engine::run_physics_ticks() {
  const auto due = static_cast<std::int64_t>(std::floor(time_.time * GameTime::kPhysicsRate + kTimeTolerance)) + 1;
  std::int64_t ticks = due - physics_ticks_;
  if (ticks > kMaxPhysicsTicksPerFrame) ticks = kMaxPhysicsTicksPerFrame;  // drop what a stall owes
  physics_ticks_ = std::max(physics_ticks_, due);
  for (std::int64_t t = 0; t < ticks; ++t) {
    run_step(fixed_updates_, [](Component& c) { c.fixed_update(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->physics_tick();
  }
}

// ---- sequences

namespace {
// For the heap functions, which keep the greatest on top: the soonest wait is the greatest.
template <class Wake>
bool later(const Wake& a, const Wake& b) {
  return a.at > b.at;
}
}  // namespace

void Engine::start_sequence(Sequence sequence, SceneObject& owner, SequenceEndHook on_end) {
  Sequence::Handle handle = sequence.release();
  if (owner.destroyed() || !owner.active_in_hierarchy()) {
    handle.destroy();  // an inactive object runs no sequences
    if (on_end) on_end(owner.destroyed() ? SequenceEnd::Destroyed : SequenceEnd::Deactivated);
    return;
  }
  sequences_.push_back({handle, owner.weak_from_this(), &owner, 0.0, time_.frame, std::move(on_end)});
  const std::size_t index = sequences_.size() - 1;
  handle.resume();
  // The vector may have grown while the sequence ran: look it up again by position.
  if (handle.done())
    end_sequence(index, SequenceEnd::Finished);
  else if (!sequences_[index].ended)
    wait_for(index);
}

void Engine::wait_for(std::size_t index) {
  RunningSequence& s = sequences_[index];
  s.wake_at = s.handle.promise().wake_at;
  wakes_.push_back({s.wake_at, index});
  std::push_heap(wakes_.begin(), wakes_.end(), later<Wake>);
}

void Engine::mark_ended(std::size_t index) {
  sequences_[index].ended = true;
  ++ended_sequences_;
  frames_to_free_.push_back(index);
}

void Engine::end_sequence(std::size_t index, SequenceEnd how) {
  if (sequences_[index].ended) return;  // a sequence that deactivated its own object, then finished
  mark_ended(index);
  // Moved out first: the hook may start sequences, and the vector with them.
  const SequenceEndHook on_end = std::move(sequences_[index].on_end);
  if (on_end) on_end(how);
}

void Engine::end_sequences_of_inactive() {
  // By index: an end hook may start sequences or deactivate more objects.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    const RunningSequence& s = sequences_[i];
    if (s.ended) continue;
    if (s.owner.expired() || s.object->destroyed())
      end_sequence(i, SequenceEnd::Destroyed);
    else if (!s.object->active_in_hierarchy())
      end_sequence(i, SequenceEnd::Deactivated);
  }
}

void Engine::run_due_sequences() {
  const double now = time_.time + kTimeTolerance;
  due_.clear();
  while (!wakes_.empty() && wakes_.front().at <= now) {
    std::pop_heap(wakes_.begin(), wakes_.end(), later<Wake>);
    const std::size_t index = wakes_.back().index;
    wakes_.pop_back();
    if (!sequences_[index].ended) due_.push_back(index);
  }
  // In start order, as the list holds them, whatever order their waits end in.
  std::sort(due_.begin(), due_.end());
  for (const std::size_t i : due_) {
    if (sequences_[i].ended) continue;  // ended by one resumed before it
    if (sequences_[i].resumed_frame == time_.frame) {
      wait_for(i);  // started in this frame: its first wait counts from the next
      continue;
    }
    sequences_[i].resumed_frame = time_.frame;
    const Sequence::Handle handle = sequences_[i].handle;
    handle.resume();
    if (handle.done())
      end_sequence(i, SequenceEnd::Finished);
    else if (!sequences_[i].ended)
      wait_for(i);
  }
  reap_sequences();
}

void Engine::reap_sequences() {
  if (frames_to_free_.empty()) return;
  // Freed in start order, after the pass that ended them: a sequence may have ended itself.
  std::sort(frames_to_free_.begin(), frames_to_free_.end());
  for (const std::size_t i : frames_to_free_) {
    sequences_[i].handle.destroy();
    sequences_[i].handle = {};
    sequences_[i].owner.reset();
  }
  frames_to_free_.clear();
  if (ended_sequences_ * 2 <= sequences_.size()) return;
  std::erase_if(sequences_, [](const RunningSequence& s) { return s.ended; });
  ended_sequences_ = 0;
  // The positions moved: the waits are made again from the sequences that run.
  wakes_.clear();
  for (std::size_t i = 0; i < sequences_.size(); ++i) wakes_.push_back({sequences_[i].wake_at, i});
  std::make_heap(wakes_.begin(), wakes_.end(), later<Wake>);
}

std::size_t Engine::running_sequences() const { return sequences_.size() - ended_sequences_; }

std::size_t Engine::sequences_of_gone_owners() const {
  return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) {
    return !s.ended && (s.owner.expired() || s.object->destroyed());
  }));
}

// ---- end of frame

void Engine::end_of_frame() {
  if (!paused()) {
    const double now = time_.time + kTimeTolerance;
    for (std::size_t i = 0; i < timed_destroys_.size(); ++i) {
      if (timed_destroys_[i].at > now) continue;
      if (auto object = timed_destroys_[i].object.lock()) destroy(*object);
    }
    std::erase_if(timed_destroys_, [now](const TimedDestroy& d) { return d.at <= now || d.object.expired(); });
  }
  reap_sequences();
  remove_destroyed();
  if (requested_scene_ >= 0) load_scene_now(requested_scene_);
  settings_->end_of_frame();
}

void Engine::remove_destroyed() {
  if (!removals_due_) return;
  removals_due_ = false;
  // Those destroyed since the last removal, in creation order as the objects are, so the city
  // is not walked to find them.
  std::sort(destroyed_.begin(), destroyed_.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->creation_index() < b->creation_index(); });
  for (SceneObject* o : destroyed_)
    if (!o->removed_) removing_.push_back(o->shared_from_this());
  destroyed_.clear();
  if (removing_.empty()) return;
  for (const auto& o : removing_) {
    o->removed_ = true;
    for (const auto& c : o->components_) c->on_destroy();
  }
  drop_removed_components();
  for (const auto& o : removing_)
    if (o->tag() != SceneObject::kUntagged) untag(*o);
  for (const auto& o : removing_)
    if (o->parent_ != nullptr && !o->parent_->destroyed_) o->set_parent(nullptr);
  // The objects are in creation order: those before the first removed one stay where they are.
  const auto first = std::lower_bound(
      objects_.begin(), objects_.end(), removing_.front()->creation_index(),
      [](const std::shared_ptr<SceneObject>& o, std::uint64_t index) { return o->creation_index() < index; });
  objects_.erase(std::remove_if(first, objects_.end(), [](const auto& o) { return o->removed_; }), objects_.end());
  // Objects are freed here, after every removed component has had its on_destroy.
  removing_.clear();
}

void Engine::drop_removed_components() {
  const auto removed = [](const Component* c) { return c->object().removed_; };
  for (auto* list : {&added_, &unstarted_, &fixed_updates_, &updates_, &late_updates_}) std::erase_if(*list, removed);
}

}  // namespace wy
