#include "platform/effects/mesh_exploder.hpp"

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

struct PreparedEntry {
  std::weak_ptr<const Mesh> source;
  std::shared_ptr<const Mesh> prepared;
};

std::unordered_map<std::uint64_t, PreparedEntry>& prepared_meshes() {
  static std::unordered_map<std::uint64_t, PreparedEntry> cache;
  return cache;
}

Mesh fragment_mesh(const Mesh& source) {
  Mesh out;
  out.name = source.name;
  const std::size_t count = source.triangle_count() * 6;
  out.positions.reserve(count);
  out.normals.reserve(count);
  out.colours.reserve(count);
  for (std::size_t t = 0; t < source.triangle_count(); ++t) {
    std::uint32_t corner[3];
    for (int k = 0; k < 3; ++k) corner[k] = source.indices[t * 3 + static_cast<std::size_t>(k)];
    auto add = [&](std::uint32_t i, float facing) {
      out.positions.push_back(source.positions[i]);
      out.normals.push_back(i < source.normals.size() ? source.normals[i] * facing : glm::vec3(0.0f));
      out.colours.push_back(i < source.colours.size() ? source.colours[i] : glm::vec4(1.0f));
    };
    for (int k = 0; k < 3; ++k) add(corner[k], 1.0f);
    for (int k = 2; k >= 0; --k) add(corner[k], -1.0f);
  }
  out.indices.resize(count);
  for (std::size_t i = 0; i < count; ++i) out.indices[i] = static_cast<std::uint32_t>(i);
  return out;
}

std::shared_ptr<const Mesh> prepare(const std::shared_ptr<const Mesh>& source, Engine& engine) {
  auto& cache = prepared_meshes();
  if (auto found = cache.find(source->id()); found != cache.end()) return found->second.prepared;
  // Ids are never reused, so the entries of meshes that are gone can never be hit again.
  std::erase_if(cache, [](const auto& entry) { return entry.second.source.expired(); });
  auto prepared = std::make_shared<const Mesh>(fragment_mesh(*source));
  cache[source->id()] = {source, prepared};
  engine.log_line("Prepare");
  return prepared;
}

// The face normal from the vertex normals (outward by the mesh's rule), else from the winding.
glm::vec3 face_normal(const glm::vec3 p[3], const glm::vec3 n[3]) {
  const glm::vec3 sum = n[0] + n[1] + n[2];
  if (glm::length(sum) > 1e-6f) return glm::normalize(sum);
  const glm::vec3 cross = glm::cross(p[2] - p[0], p[1] - p[0]);
  return glm::length(cross) > 0.0f ? glm::normalize(cross) : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Uniform on the unit sphere: a uniform height and a uniform angle around the vertical.
glm::vec3 random_axis(Random& random) {
  const float z = random.range(-1.0f, 1.0f);
  const float angle = random.range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void MeshExploder::forget_prepared_meshes() { prepared_meshes().clear(); }

void MeshExploder::created() {
  const MeshRenderer* renderer = object().get<MeshRenderer>();
  if (renderer != nullptr && renderer->mesh) prepared_ = prepare(renderer->mesh, engine());
}

SceneObject& MeshExploder::explode() {
  Engine& engine = this->engine();
  engine.log_line("Explode");
  const glm::vec3 scale = object().lossy_scale();
  Mesh rest = prepared_ ? *prepared_ : Mesh();
  for (glm::vec3& p : rest.positions) p *= scale;
  for (glm::vec3& n : rest.normals)
    if (glm::length(n) > 0.0f) n = glm::normalize(n / scale);

  std::vector<MeshExplosion::Fragment> fragments;
  fragments.reserve(rest.positions.size() / 6);
  for (std::size_t v = 0; v + 6 <= rest.positions.size(); v += 6) {
    const glm::vec3* p = &rest.positions[v];
    const glm::vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
    const glm::vec3 normal = face_normal(p, &rest.normals[v]);
    const float speed = engine.random().range(kMinSpeed, kMaxSpeed);
    const glm::vec3 axis = random_axis(engine.random());
    const float spin = engine.random().range(kMinSpin, kMaxSpin);
    fragments.push_back({centre, normal, speed, axis, spin});
  }

  const glm::quat rotation = object().rotation();
  const glm::vec3 gravity_here = gravity ? glm::inverse(rotation) * kWorldGravity : glm::vec3(0.0f);
  const MeshRenderer* renderer = object().get<MeshRenderer>();
  const Material material = renderer != nullptr && renderer->material ? *renderer->material : Material{};

  SceneObject& effect = engine.create(object().name());
  effect.set_position(object().position());
  effect.set_rotation(rotation);
  effect.add<MeshExplosion>(std::move(rest), std::move(fragments), gravity_here, material);
  return effect;
}

}  // namespace wy
