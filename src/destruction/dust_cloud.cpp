#include "destruction/dust_cloud.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"

namespace wy {
namespace {

constexpr glm::vec4 kDustColour{0.90f, 0.86f, 0.78f, 1.0f};
constexpr float kStartAlpha = 0.85f;
constexpr float kOutwardSpeed = 1.2f;
constexpr float kRiseSpeed = 0.9f;
constexpr float kSmallestPuff = 0.8f;
constexpr float kLargestPuff = 4.0f;
constexpr float kGoldenAngle = 2.39996323f;

// A low-poly ball of radius 1: an icosahedron, flat-shaded.
std::shared_ptr<const Mesh> puff_mesh() {
  static const auto mesh = [] {
    const float p = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> corners;
    for (const float a : {-1.0f, 1.0f})
      for (const float b : {-p, p}) {
        corners.emplace_back(0.0f, a, b);
        corners.emplace_back(a, b, 0.0f);
        corners.emplace_back(b, 0.0f, a);
      }
    Mesh m;
    m.name = "dust puff";
    // Faces are the triples of corners two units apart from each other.
    const auto edge = [&](std::size_t i, std::size_t j) {
      return std::abs(glm::distance(corners[i], corners[j]) - 2.0f) < 1e-3f;
    };
    for (std::size_t i = 0; i < corners.size(); ++i)
      for (std::size_t j = i + 1; j < corners.size(); ++j)
        for (std::size_t k = j + 1; k < corners.size(); ++k) {
          if (!edge(i, j) || !edge(j, k) || !edge(i, k)) continue;
          glm::vec3 a = glm::normalize(corners[i]), b = glm::normalize(corners[j]), c = glm::normalize(corners[k]);
          if (glm::dot(glm::cross(c - a, b - a), a + b + c) < 0.0f) std::swap(b, c);
          add_triangle(m, a, b, c, kDustColour);
        }
    return std::make_shared<const Mesh>(std::move(m));
  }();
  return mesh;
}

// The building's box on the ground, from its mesh: where the dust rises.
struct Footprint {
  glm::vec3 centre;  // on the ground
  glm::vec2 half;    // half its size in x and z
};
Footprint footprint(const SceneObject& building) {
  const MeshRenderer* renderer = building.get<MeshRenderer>();
  if (renderer == nullptr || !renderer->mesh) return {building.position(), glm::vec2(1.0f)};
  const glm::mat4 world = building.world_matrix();
  const glm::vec3 low = renderer->mesh->bounds_min(), high = renderer->mesh->bounds_max();
  glm::vec3 min(1e30f), max(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
    const glm::vec3 p = glm::vec3(world * glm::vec4(local, 1.0f));
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  return {{(min.x + max.x) * 0.5f, std::max(min.y, 0.0f), (min.z + max.z) * 0.5f},
          {(max.x - min.x) * 0.5f, (max.z - min.z) * 0.5f}};
}

// Every dust cloud of every engine, in the order their objects were made: a break looks for a
// settled one among the clouds, not among the thousands of objects of the scene.
std::vector<DustCloud*>& clouds() {
  static std::vector<DustCloud*> all;
  return all;
}

// The first made settled cloud of the scene, when one waits.
DustCloud* settled_cloud(const Engine& engine) {
  for (DustCloud* dust : clouds()) {
    const SceneObject& object = dust->object();
    if (&object.engine() == &engine && !object.active_self() && !object.destroyed() &&
        object.name().starts_with(DustCloud::kSettledName))
      return dust;
  }
  return nullptr;
}

}  // namespace

DustCloud::~DustCloud() { std::erase(clouds(), this); }

void DustCloud::created() {
  const auto earlier = [](const DustCloud* a, const DustCloud* b) {
    return a->object().creation_index() < b->object().creation_index();
  };
  std::vector<DustCloud*>& all = clouds();
  all.insert(std::upper_bound(all.begin(), all.end(), this, earlier), this);
}

// Numbered clouds, made with the scene, give their objects names of their own; one made in a
// busy moment (number 0) shares its names with any other such.
DustCloud& DustCloud::make(Engine& engine, int number) {
  const std::string n = number > 0 ? " " + std::to_string(number) : "";
  SceneObject& cloud = engine.create(kSettledName + n);
  auto& dust = cloud.add<DustCloud>();
  dust.settled_name_ = cloud.name();
  dust.material_ = std::make_shared<Material>(Material{"dust", {1.0f, 1.0f, 1.0f, kStartAlpha}, true});
  for (std::size_t i = 0; i < dust.puffs_.size(); ++i) {
    SceneObject& object = engine.create("dust" + n + " puff " + std::to_string(i + 1), &cloud);
    auto& renderer = object.add<MeshRenderer>();
    renderer.mesh = puff_mesh();
    renderer.material = dust.material_;
    dust.puffs_[i].object = object;
  }
  return dust;
}

void DustCloud::make_settled(Engine& engine, int count) {
  for (int i = 1; i <= count; ++i) make(engine, i).object().set_active(false);
}

SceneObject& DustCloud::raise(Engine& engine, const SceneObject& building) {
  const Footprint where = footprint(building);
  DustCloud* settled = settled_cloud(engine);
  DustCloud& dust = settled != nullptr ? *settled : make(engine, 0);
  SceneObject& cloud = dust.object();
  cloud.set_name(kName);
  cloud.set_position(where.centre);
  dust.born_ = engine.time().time;
  dust.material_->colour.w = kStartAlpha;
  const float size = std::clamp(0.55f * std::max(where.half.x, where.half.y), kSmallestPuff, kLargestPuff);
  const float turn = kGoldenAngle * static_cast<float>(building.creation_index() % 64);
  for (int i = 0; i < kPuffs; ++i) {
    const float angle = turn + 6.2831853f * static_cast<float>(i) / kPuffs;
    const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
    const glm::vec3 start =
        out * glm::vec3(where.half.x, 0.0f, where.half.y) * 0.8f + glm::vec3(0.0f, size * 0.4f, 0.0f);
    Puff& puff = dust.puffs_[static_cast<std::size_t>(i)];
    puff.start = start;
    puff.drift = out * kOutwardSpeed + glm::vec3(0.0f, kRiseSpeed, 0.0f);
  }
  dust.size_ = size;
  cloud.set_active(true);
  dust.update();
  return cloud;
}

float DustCloud::progress() const {
  return std::clamp(static_cast<float>((engine().time().time - born_) / kSeconds), 0.0f, 1.0f);
}

// Quick to swell, slow to settle; the alpha falls away with the square of what is left.
void DustCloud::update() {
  const float p = progress();
  if (p >= 1.0f) {
    settle();
    return;
  }
  const float swell = 1.0f - (1.0f - p) * (1.0f - p);
  const float seconds = p * kSeconds;
  const glm::vec3 scale(size_ * (0.5f + 0.8f * swell));
  for (const Puff& puff : puffs_) {
    SceneObject& object = *puff.object;
    object.set_local_position(puff.start + puff.drift * seconds);
    object.set_local_scale(scale);
  }
  material_->colour.w = kStartAlpha * (1.0f - p) * (1.0f - p);
}

void DustCloud::settle() {
  object().set_name(settled_name_);
  object().set_active(false);
}

}  // namespace wy
