#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wy {

class SceneObject;

struct VectorKey {
  float time;
  glm::vec3 value;
};
struct RotationKey {
  float time;
  glm::quat value;
};

// The keyframed local transform of one part of the animated object. A curve left empty leaves
// that property of the part alone, so a clip can turn an arm without pinning its position.
struct PartCurves {
  std::string part;  // a path of child names below the animated object, "Arm/Hammer"; "" is the object
  std::vector<VectorKey> position;
  std::vector<RotationKey> rotation;
  std::vector<VectorKey> scale;
};

// A named moment of a clip; the animator runs the operation the scene bound to the name.
struct ClipEvent {
  float time;
  std::string name;
};

// Keyframed motion of an object's parts over time. Keys of each curve are in time order;
// between keys values are interpolated (rotations along the shorter arc), before the first
// and after the last key they hold.
struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  std::vector<PartCurves> parts;
  std::vector<ClipEvent> events;  // in time order, 0 … length
};

glm::vec3 sample(const std::vector<VectorKey>& keys, float time);
glm::quat sample(const std::vector<RotationKey>& keys, float time);

// The object at a '/'-separated path of child names below root; root itself for "".
SceneObject* find_part(SceneObject& root, const std::string& path);

}  // namespace wy
