#include "soak/invariants.hpp"

#include <cmath>
#include <variant>

#include <glm/gtc/quaternion.hpp>

#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "scenes/models/arena_models.hpp"
#include "truck/footing.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define WY_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WY_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(WY_HEAP_FROM_SANITIZER)
// The sanitizer's runtime answers this; not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace wy::soak {
namespace {

namespace keys = names::keys;

// The walls stop a truck's centre a little inside them.
constexpr float kWallTolerance = 0.5f;
constexpr float kGroundTolerance = 0.01f;
constexpr float kUpright = 0.9999f;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return finite(glm::vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

std::string describe(const SceneObject& object, const glm::vec3& at) {
  return "'" + object.name() + "' at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
         std::to_string(at.z) + ")";
}

bool is_truck(const SceneObject& object) {
  return object.tag() == names::tags::Player || object.tag() == names::tags::Enemy;
}

}  // namespace

std::string FrameInvariants::check(Engine& engine) {
  // A scene loaded at the end of this frame is built but has not started: its first frame is
  // next. While the game is paused nothing runs, so nothing can break (or settle).
  if (note_scene(engine) || engine.paused()) return {};
  for (const auto& check :
       {&FrameInvariants::check_objects, &FrameInvariants::check_scores, &FrameInvariants::check_settings})
    if (std::string broken = (this->*check)(engine); !broken.empty())
      return "frame " + std::to_string(engine.time().frame) + " of " + engine.active_scene_name() + ": " + broken;
  return {};
}

bool FrameInvariants::note_scene(Engine& engine) {
  // Whatever the old scene held must be gone a frame after the load: a leak would keep it.
  for (const auto& old : left_behind_)
    if (const auto object = old.lock(); object != nullptr && !object->root()->kept_across_loads())
      left_scene_ = "'" + object->name() + "' of the unloaded scene is still alive";
  left_behind_.clear();

  const auto sentinel = sentinel_.lock();
  if (sentinel != nullptr && !sentinel->destroyed()) return false;
  // A new scene (or the first): remember its objects, so the next load can be checked.
  ++loads_;
  left_behind_ = std::move(scene_objects_);
  scene_objects_.clear();
  sentinel_.reset();
  for (const auto& object : engine.objects()) {
    if (object->destroyed() || object->root()->kept_across_loads()) continue;
    if (sentinel_.expired()) sentinel_ = object;
    scene_objects_.push_back(object);
  }
  scores_.clear();
  heights_.clear();
  return true;
}

std::string FrameInvariants::check_objects(Engine& engine) {
  if (!left_scene_.empty()) return std::exchange(left_scene_, {});
  if (engine.sequences_of_gone_owners() > 0)
    return std::to_string(engine.sequences_of_gone_owners()) + " timed sequences outlived their objects";
  const auto& arena = models::kArena;
  for (const auto& object : engine.objects()) {
    if (object->destroyed()) continue;
    const glm::vec3 at = object->position();
    if (!finite(at) || !finite(object->rotation()) || !finite(object->lossy_scale()))
      return "the transform of " + describe(*object, at) + " is not finite";
    if (!is_truck(*object) || !object->active_in_hierarchy()) continue;
    if (at.x < arena.min_x - kWallTolerance || at.x > arena.max_x + kWallTolerance ||
        at.z < arena.min_z - kWallTolerance || at.z > arena.max_z + kWallTolerance)
      return "the truck " + describe(*object, at) + " is outside the arena";
    // The truck's model is built on its base, which the footing keeps on the ground. A rival
    // facing a point above or below it tilts about its origin, which stays at its height.
    const auto* footing = object->get<TruckFooting>();
    if (footing == nullptr || !footing->model) return "the truck " + describe(*object, at) + " has no footing";
    const float up = (object->rotation() * glm::vec3(0.0f, 1.0f, 0.0f)).y;
    const float base = footing->model->position().y;
    if (up > kUpright && std::abs(base - TruckFooting::kGroundHeight) > kGroundTolerance)
      return "the truck " + describe(*object, at) + " stands at " + std::to_string(base) + ", off the ground";
    const auto [height, first] = heights_.try_emplace(object.get(), at.y);
    if (!first && std::abs(at.y - height->second) > kGroundTolerance)
      return "the truck " + describe(*object, at) + " left its height " + std::to_string(height->second);
  }
  return {};
}

std::string FrameInvariants::check_scores(Engine&) {
  const auto& manager = scoremanager::_instance;
  if (!manager) return {};
  std::vector<int> now = {manager->score};
  for (int n = 0; n < 4; ++n) now.push_back(manager->rival_score(n));
  for (std::size_t i = 0; i < scores_.size() && i < now.size(); ++i)
    if (now[i] < scores_[i])
      return "score " + std::to_string(i) + " fell from " + std::to_string(scores_[i]) + " to " +
             std::to_string(now[i]) + " within a match";
  scores_ = std::move(now);
  return {};
}

std::string FrameInvariants::check_settings(Engine& engine) {
  // The stored keys and the kind of value each must hold.
  static const char* const strings[] = {keys::Playername, keys::name1, keys::name2, keys::name3, keys::name4};
  static const char* const ints[] = {keys::Myscore,     keys::enemy1score, keys::enemy2score, keys::enemy3score,
                                     keys::enemy4score, keys::Totallscore, keys::Highscore,   keys::lock1,
                                     keys::lock2,       keys::lock3,       keys::ColorNumber, keys::vibration,
                                     keys::notsave,     keys::save};
  const StoredSettings& settings = engine.settings();
  for (const char* key : strings)
    if (const auto* value = settings.find(key); value != nullptr && !std::holds_alternative<std::string>(*value))
      return std::string("the stored \"") + key + "\" is not a string";
  for (const char* key : ints)
    if (const auto* value = settings.find(key); value != nullptr && !std::holds_alternative<int>(*value))
      return std::string("the stored \"") + key + "\" is not a whole number";
  if (settings.get_int(keys::Highscore) < 0) return "the bank is below zero";
  return {};
}

std::size_t heap_in_use() {
#if defined(WY_HEAP_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace wy::soak
