#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/global_audio_pause.hpp"
#include "platform/core/game_time.hpp"
#include "platform/core/line_record.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_list.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/type_id.hpp"
#include "platform/storage/stored_settings.hpp"

namespace wy {

// Owns the scene objects of the active scene and runs the frame:
//   first-frame steps, physics ticks (script steps, then the scene systems), every-frame
//   steps, due timed sequences, animation, after-move steps, then the end of the frame
//   (destructions, a requested scene load, the settings save).
// Structural changes made during a pass (destroy, load) take effect at the end of the frame;
// creating is immediate. One engine is current at a time; scripts reach it via current().
class Engine {
 public:
  explicit Engine(SceneList scenes, std::unique_ptr<StoredSettings> settings = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& current();

  // Services that live as long as the engine
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Random& random() { return random_; }
  LineRecord& log() { return log_; }
  LineRecord& events() { return events_; }
  StoredSettings& settings() { return *settings_; }
  void replace_settings(std::unique_ptr<StoredSettings> settings) { settings_ = std::move(settings); }
  GlobalAudioPause& audio_pause() { return audio_pause_; }
  void log_line(std::string_view line) { log_.write(line); }

  // Objects
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Marks the object and its children destroyed now (no more callbacks, out of the physics
  // world) and removes them at the end of this frame, or after delay seconds of game time.
  void destroy(SceneObject& object, float delay = 0.0f);
  void keep_across_loads(SceneObject& object);
  // By name, active or not; the first in creation order.
  SceneObject* find(std::string_view name) const;
  // The same for an object the scene must have: a scene without it is broken, and stops the
  // game with the missing-reference message.
  SceneObject& find_required(std::string_view name) const;
  std::vector<SceneObject*> find_all(std::string_view name) const;
  // Active objects only.
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  // The same into a buffer the caller keeps, so a search every frame allocates nothing.
  void find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& found) const;
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  // How many objects this engine has made so far, removed ones included.
  std::uint64_t objects_made() const { return next_index_; }

  // Scenes
  const SceneList& scenes() const { return scenes_; }
  // Queued: takes effect at the end of the frame. Unknown names are logged and ignored.
  void load_scene(std::string_view name);
  void load_scene(int index);
  // Between frames only (start-up, scenario scripts): unloads and builds at once.
  bool load_scene_now(std::string_view name);
  bool load_scene_now(int index);
  int scene_index(std::string_view name) const;
  const std::string& active_scene_name() const;
  int active_scene_index() const { return active_scene_; }

  // Frames
  void run_frame();                     // headless: the virtual clock, frame n at n / rate
  void run_frame(double real_seconds);  // windowed: measured time, clamped
  void set_target_frame_rate(int fps) { time_.target_frame_rate = fps; }
  // The player's pause (the exit panel, focus loss) and a platform service's hold (an ad or the
  // leaderboard over the game) are apart: the game runs only when neither holds it.
  void set_paused(bool paused) { paused_ = paused; }
  void set_held_by_service(bool held) { held_by_service_ = held; }
  bool paused() const { return paused_ || held_by_service_; }
  bool paused_by_player() const { return paused_; }
  void request_quit() { quit_requested_ = true; }
  // For services whose answers come later: runs at the start of the next frame, paused or not.
  void post_to_next_frame(std::function<void()> work) { posted_.push_back(std::move(work)); }
  bool quit_requested() const { return quit_requested_; }

  // Per-scene systems, made on first use and dropped with the scene.
  template <class S>
  S& system() {
    if (S* s = find_system<S>()) return *s;
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    systems_.push_back({type_ids::of<S>(), std::move(made)});
    return ref;
  }
  template <class S>
  S* find_system() const {
    for (const auto& [type, system] : systems_)
      if (type == type_ids::of<S>()) return static_cast<S*>(system.get());
    return nullptr;
  }

  // Timed sequences
  void start_sequence(Sequence sequence, SceneObject& owner, SequenceEndHook on_end = {});
  void end_sequences_of_inactive();
  void notify_activity_changed(SceneObject& object);
  // A component was enabled or an object became active in the hierarchy: a component waiting
  // for its first-frame step may be live now.
  void note_liveness_gained() { liveness_gained_ = true; }
  void notify_reparented(SceneObject& object);
  void notify_moved(SceneObject& object);
  std::size_t running_sequences() const;
  // Running sequences whose object is gone: always 0 unless the engine lost track of one.
  std::size_t sequences_of_gone_owners() const;

  static constexpr double kTimeTolerance = 1e-6;
  static constexpr int kMaxPhysicsTicksPerFrame = 5;

 private:
  struct RunningSequence {
    Sequence::Handle handle;  // empty once an ended sequence's frame is freed
    std::weak_ptr<SceneObject> owner;
    SceneObject* object;  // the owner, read only while `owner` holds
    double wake_at;       // its wait's end, as the sequence set it
    std::int64_t resumed_frame;
    SequenceEndHook on_end;
    bool ended = false;
  };
  // A running sequence's wait in the heap of waits: the soonest on top.
  struct Wake {
    double at;
    std::size_t index;  // in sequences_
  };
  struct TimedDestroy {
    std::weak_ptr<SceneObject> object;
    double at;
  };

  void advance_virtual_clock();
  void run_posted();
  void step();
  void run_starts();
  void run_physics_ticks();
  template <class Step>
  static void run_step(const std::vector<Component*>& components, Step step);
  friend class SceneObject;
  void component_added(Component& component) { added_.push_back(&component); }
  void retag(SceneObject& object, std::string_view tag);
  void untag(const SceneObject& object);
  static bool in_step_order(const Component* a, const Component* b);
  static void insert_in_step_order(std::vector<Component*>& components, Component* component);
  void join_steps(Component& component);
  void drop_removed_components();
  void run_due_sequences();
  void reap_sequences();
  void end_sequence(std::size_t index, SequenceEnd how);
  void mark_ended(std::size_t index);
  void wait_for(std::size_t index);
  void end_of_frame();
  void remove_destroyed();
  void unload_scene();
  void notify_destroyed(SceneObject& object);

  SceneList scenes_;
  int active_scene_ = -1;
  int requested_scene_ = -1;

  GameTime time_;
  double clock_base_time_ = 0.0;
  std::int64_t clock_base_frames_ = 0;
  std::int64_t clock_frames_ = -1;  // frames the clock has advanced (paused frames excluded)
  int clock_rate_ = 0;
  std::int64_t physics_ticks_ = 0;

  Random random_;
  LineRecord log_;
  LineRecord events_;
  std::unique_ptr<StoredSettings> settings_;
  GlobalAudioPause audio_pause_;

  std::uint64_t next_index_ = 0;
  std::vector<std::shared_ptr<SceneObject>> objects_;  // in creation order
  std::vector<SceneObject*> destroyed_;                // marked since the last removal
  std::vector<TimedDestroy> timed_destroys_;
  // In start order, ended ones included until they are half of the list: a frame ends one or
  // two of the hundreds that run, and closing the list up at each would move all of them.
  std::vector<RunningSequence> sequences_;
  std::size_t ended_sequences_ = 0;          // in sequences_
  std::vector<std::size_t> frames_to_free_;  // of sequences ended since the last reaping
  // The running sequences' waits (and stale ones of sequences ended since), so a frame looks
  // only at those due instead of at every sequence.
  std::vector<Wake> wakes_;
  std::vector<std::size_t> due_;  // this frame's, kept for its capacity
  // Components in step order (their objects' creation order, then their order on the object):
  // those made since the last first-frame pass, those still waiting for their first-frame
  // step, and the started ones of each repeated step they override.
  std::vector<Component*> added_;
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixed_updates_;
  std::vector<Component*> updates_;
  std::vector<Component*> late_updates_;
  bool removals_due_ = false;     // an object was destroyed since the last removal
  bool liveness_gained_ = false;  // since the last first-frame pass
  // The objects of each tag but the default one, in creation order: a search by tag looks at
  // those alone, not at the whole city.
  struct Tagged {
    std::string tag;
    std::vector<SceneObject*> objects;
  };
  std::vector<Tagged> tagged_;
  const std::vector<SceneObject*>* tagged(std::string_view tag) const;
  std::vector<std::shared_ptr<SceneObject>> removing_;  // the end of frame's list, kept for its capacity
  std::vector<std::pair<std::uint32_t, std::unique_ptr<SceneSystem>>> systems_;  // by type_ids
  std::vector<std::function<void()>> posted_;
  bool paused_ = false;
  bool held_by_service_ = false;
  bool quit_requested_ = false;
  Engine* previous_current_ = nullptr;
};

}  // namespace wy
