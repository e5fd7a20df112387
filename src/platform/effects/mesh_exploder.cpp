/*
 * Breaks an object's mesh into separate triangles and launches them from a new effect object. The
 * triangle list is made once per mesh, unscaled, and shared through a process-wide cache;
 * created() fetches it and explode() only reads it. Each explode() applies the object's scale of
 * that moment, draws fresh random speeds and spins, and hands the fragments to a MeshExplosion.
 * Without a prepared list the effect is still made, with no fragments.
 */
#include "platform/effects/mesh_exploder.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/physics_world.hpp"

namespace wy {
namespace {

constexpr glm::vec3 kWorldGravity{0.0f, PhysicsWorld::kGravity, 0.0f};

// The weak pointer lets a mesh die while its entry is still cached. The list is shared, so an
// exploder that holds it keeps it after the entry is erased.
struct PreparedEntry {
  std::weak_ptr<const Mesh> source;
  std::shared_ptr<const std::vector<MeshExploder::Triangle>> prepared;
};

std::unordered_map<std::uint64_t, PreparedEntry>& prepared_meshes() {
  static std::unordered_map<std::uint64_t, PreparedEntry> cache;
  return cache;
}

std::vector<MeshExploder::Triangle> triangles_of(const Mesh& source) {
  std::vector<MeshExploder::Triangle> out;
  out.reserve(source.triangle_count());
  for (std::size_t t = 0; t < source.triangle_count(); ++t) {
    MeshExploder::Triangle triangle{};
    glm::vec4 colour(0.0f);
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t i = source.indices[t * 3 + k];
      triangle.corners[k] = source.positions[i];
      // A vertex without a normal adds nothing to the sum, while one without a colour counts as
      // white, so an uncoloured mesh averages to white.
      if (i < source.normals.size()) triangle.normal += source.normals[i];
      colour += i < source.colours.size() ? source.colours[i] : glm::vec4(1.0f);
    }
    triangle.colour = colour / 3.0f;
    out.push_back(triangle);
  }
  return out;
}

std::shared_ptr<const std::vector<MeshExploder::Triangle>> prepare(const std::shared_ptr<const Mesh>& source,
                                                                   Engine& engine) {
  auto& cache = prepared_meshes();
  // A hit returns before the log line, so "Prepare" is logged only when a list is really built.
  if (auto found = cache.find(source->id()); found != cache.end()) return found->second.prepared;
  // Ids are never reused, so the entries of meshes that are gone can never be hit again.
  std::erase_if(cache, [](const auto& entry) { return entry.second.source.expired(); });
  auto prepared = std::make_shared<const std::vector<MeshExploder::Triangle>>(triangles_of(*source));
  cache[source->id()] = {source, prepared};
  engine.log_line("Prepare");
  return prepared;
}

// The face normal from the summed vertex normals (outward by the mesh's rule), else from the
// winding; normals scale by the inverse of the object's scale.
glm::vec3 face_normal(const glm::vec3 p[3], const glm::vec3& normals, const glm::vec3& scale) {
  // With scale (2, 1, 1) a normal sum of (1, 1, 0) becomes (0.5, 1, 0), which stays at right
  // angles to the stretched face.
  const glm::vec3 sum = normals / scale;
  if (glm::length(sum) > 1e-6f) return glm::normalize(sum);
  // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) give -z here. A triangle with no area has no direction
  // of its own and gets straight up, as normalizing a zero vector would give NaN.
  const glm::vec3 cross = glm::cross(p[2] - p[0], p[1] - p[0]);
  return glm::length(cross) > 0.0f ? glm::normalize(cross) : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Uniform on the unit sphere: a uniform height and a uniform angle around the vertical.
glm::vec3 random_axis(Random& random) {
  const float z = random.range(-1.0f, 1.0f);
  const float angle = random.range(0.0f, glm::two_pi<float>());
  // Rounding may take 1 - z * z slightly below zero, and the square root would then be NaN.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

// Exploders already created keep the list they hold; only later ones prepare their mesh again.
void MeshExploder::forget_prepared_meshes() { prepared_meshes().clear(); }

// The renderer and its mesh are looked up only here, so both must be in place by now for there to
// be fragments.
void MeshExploder::created() {
  const MeshRenderer* renderer = object().get<MeshRenderer>();
  if (renderer != nullptr && renderer->mesh) prepared_ = prepare(renderer->mesh, engine());
}

SceneObject& MeshExploder::explode() {
  Engine& engine = this->engine();
  engine.log_line("Explode");
  const glm::vec3 scale = object().lossy_scale();
  static const std::vector<Triangle> kNone;
  const std::vector<Triangle>& triangles = prepared_ ? *prepared_ : kNone;
  std::vector<MeshExplosion::Fragment> fragments;
  fragments.reserve(triangles.size());
  for (const Triangle& triangle : triangles) {
    // The effect is given a position and a rotation but no scale, so the scale has to go into the
    // corners.
    const glm::vec3 p[3] = {triangle.corners[0] * scale, triangle.corners[1] * scale, triangle.corners[2] * scale};
    const glm::vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
    MeshExplosion::Fragment fragment{};
    fragment.centre = centre;
    fragment.normal = face_normal(p, triangle.normal, scale);
    // Speed, axis and spin are drawn in this order for each triangle; another order would give
    // different fragments from the same random sequence.
    fragment.speed = engine.random().range(kMinSpeed, kMaxSpeed);
    fragment.spin_axis = random_axis(engine.random());
    fragment.spin_speed = engine.random().range(kMinSpin, kMaxSpin);
    fragment.corner = p[0] - centre;
    fragment.edge1 = p[1] - p[0];
    fragment.edge2 = p[2] - p[0];
    fragment.radius = std::max({glm::length(p[0] - centre), glm::length(p[1] - centre), glm::length(p[2] - centre)});
    fragment.colour = triangle.colour;
    fragments.push_back(fragment);
  }

  const glm::quat rotation = object().rotation();
  // Fragments move in the effect's own axes, so gravity is turned into them: for an object turned
  // half around z, its y component changes sign.
  const glm::vec3 gravity_here = gravity ? glm::inverse(rotation) * kWorldGravity : glm::vec3(0.0f);
  const MeshRenderer* renderer = object().get<MeshRenderer>();
  const Material material = renderer != nullptr && renderer->material ? *renderer->material : Material{};

  SceneObject& effect = engine.create(object().name());
  effect.set_position(object().position());
  effect.set_rotation(rotation);
  effect.add<MeshExplosion>(std::move(fragments), gravity_here, material);
  return effect;
}

}  // namespace wy
