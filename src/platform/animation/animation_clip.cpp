/*
 * Evaluates keyframe curves at a time and resolves part paths to scene objects. Both samplers let
 * locate() choose the key and the blend fraction, then mix linearly or along the arc. Curves must
 * hold at least one key, since key 0 is read even before the first key's time.
 */
#include "platform/animation/animation_clip.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"

namespace wy {
namespace {

// The index of the last key at or before time, and how far time lies toward the next key.
template <class Key>
std::pair<std::size_t, float> locate(const std::vector<Key>& keys, float time) {
  // With keys at 0 and 2, time 0.5 finds the key at 2, giving index 0 and fraction 0.25.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  if (after == keys.begin()) return {0, 0.0f};
  const auto i = static_cast<std::size_t>(after - keys.begin()) - 1;
  if (i + 1 >= keys.size()) return {i, 0.0f};
  const float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0.0f ? (time - keys[i].time) / span : 1.0f};
}

}  // namespace

glm::vec3 sample(const std::vector<VectorKey>& keys, float time) {
  const auto [i, f] = locate(keys, time);
  // At or past the last key the fraction is 0, and returning here avoids reading a key beyond the
  // end.
  if (f == 0.0f) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, f);
}

glm::quat sample(const std::vector<RotationKey>& keys, float time) {
  const auto [i, f] = locate(keys, time);
  if (f == 0.0f) return keys[i].value;
  return glm::normalize(glm::slerp(keys[i].value, keys[i + 1].value, f));
}

SceneObject* find_part(SceneObject& root, const std::string& path) {
  SceneObject* object = &root;
  std::size_t start = 0;
  while (object != nullptr && start < path.size()) {
    // The last name has no slash after it, so the end is clamped to the path's length and the next
    // start ends the loop.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name(path.data() + start, end - start);
    SceneObject* next = nullptr;
    for (SceneObject* child : object->children())
      if (child->name() == name) {
        next = child;
        break;
      }
    object = next;
    start = end + 1;
  }
  return object;
}

}  // namespace wy
