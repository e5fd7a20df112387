#include "truck/building_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.hpp"
#include "truck/hammer_attack.hpp"

namespace wy {
namespace {

constexpr std::size_t kNotLooked = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr float kBuildingsPerCell = 2.0f;
constexpr int kMostCells = 1024;  // along each side
// Far more than the rounding of a distance or a cell's edge, which stays within a few units in
// the last place of the coordinates.
constexpr float kRoundingSlack = 1e-4f;

glm::vec2 ground(const glm::vec3& v) { return {v.x, v.z}; }

// A building stands at the top of the hierarchy, where its place is its local one: read without
// a call for each of a thousand buildings at every look.
glm::vec2 ground_place(const SceneObject& building) {
  return ground(building.parent() == nullptr ? building.local_position() : building.position());
}

bool finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void BuildingSearch::refresh(const std::vector<SceneObject*>& buildings) {
  // Both lists run in creation order: a building gone from the city is skipped, a new or moved
  // one means a new grid.
  Kept* kept = kept_.data();
  Kept* const end = kept + kept_.size();
  for (SceneObject* building : buildings) {
    const std::uint64_t index = building->creation_index();
    for (; kept != end && kept->index < index; ++kept) kept->present = false;
    if (kept == end || kept->object != building || kept->index != index || ground_place(*building) != kept->at) {
      rebuild(buildings);
      return;
    }
    (kept++)->present = true;
  }
  for (; kept != end; ++kept) kept->present = false;
}

void BuildingSearch::rebuild(const std::vector<SceneObject*>& buildings) {
  kept_.clear();
  glm::vec2 low(std::numeric_limits<float>::max());
  glm::vec2 high(std::numeric_limits<float>::lowest());
  gridded_ = true;
  for (SceneObject* building : buildings) {
    const glm::vec2 at = ground_place(*building);
    kept_.push_back({building, building->creation_index(), at, kNotLooked, nullptr, true});
    gridded_ = gridded_ && finite(at);
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  const glm::vec2 extent = high - low;
  // Places so far apart that their span overflows are walked: no grid could cover them.
  if (!gridded_ || kept_.empty() || !finite(extent)) {
    gridded_ = false;
    return;
  }
  const float area = std::max(extent.x, 1.0f) * std::max(extent.y, 1.0f);
  cell_size_ = std::max({std::sqrt(area * kBuildingsPerCell / static_cast<float>(kept_.size())), 1.0f,
                         std::max(extent.x, extent.y) / static_cast<float>(kMostCells - 1)});
  origin_ = low;
  columns_ = std::min(static_cast<int>(extent.x / cell_size_) + 1, kMostCells);
  rows_ = std::min(static_cast<int>(extent.y / cell_size_) + 1, kMostCells);

  const auto cell_of = [&](const Kept& kept) {
    const int column = std::clamp(column_of(kept.at.x), 0, columns_ - 1);
    const int row = std::clamp(row_of(kept.at.y), 0, rows_ - 1);
    return static_cast<std::size_t>(column + row * columns_);
  };
  cell_start_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  for (const Kept& kept : kept_) ++cell_start_[cell_of(kept) + 1];
  for (std::size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
  cell_items_.resize(kept_.size());
  std::vector<std::uint32_t> filled(cell_start_.begin(), cell_start_.end() - 1);
  for (std::size_t i = 0; i < kept_.size(); ++i)
    cell_items_[filled[cell_of(kept_[i])]++] = static_cast<std::uint32_t>(i);
}

int BuildingSearch::column_of(float x) const {
  const float at = std::floor((x - origin_.x) / cell_size_);
  return static_cast<int>(std::clamp(at, -1.0f, static_cast<float>(columns_)));
}

int BuildingSearch::row_of(float z) const {
  const float at = std::floor((z - origin_.y) / cell_size_);
  return static_cast<int>(std::clamp(at, -1.0f, static_cast<float>(rows_)));
}

bool BuildingSearch::open(Kept& kept) {
  // A building's components only grow: while their count holds, so does its gate.
  const std::size_t count = kept.object->components().size();
  if (count != kept.components) {
    kept.components = count;
    kept.gate = kept.object->get<HammerGate>();
  }
  return kept.gate == nullptr || !kept.gate->gate_closed();
}

void BuildingSearch::open(std::vector<SceneObject*>& out) {
  out.clear();
  for (Kept& kept : kept_)
    if (kept.present && open(kept)) out.push_back(kept.object);
}

SceneObject* BuildingSearch::nearest_by_walk(const glm::vec2& here) {
  SceneObject* nearest = nullptr;
  float best = 0.0f;
  for (Kept& kept : kept_) {
    if (!kept.present || !open(kept)) continue;
    const float d = glm::length(kept.at - here);
    if (nearest == nullptr || d < best) {
      nearest = kept.object;
      best = d;
    }
  }
  return nearest;
}

SceneObject* BuildingSearch::nearest(const glm::vec2& here) {
  if (!gridded_ || !finite(here)) return nearest_by_walk(here);
  std::size_t best = kNone;
  float best_distance = 0.0f;
  const auto look_in = [&](int column, int row) {
    const std::size_t cell = static_cast<std::size_t>(column + row * columns_);
    for (std::uint32_t i = cell_start_[cell]; i < cell_start_[cell + 1]; ++i) {
      const std::size_t k = cell_items_[i];
      Kept& kept = kept_[k];
      if (!kept.present) continue;
      const float d = glm::length(kept.at - here);
      // The walk keeps the first created of equals: so does the grid, whatever the cells' order.
      if (best != kNone && !(d < best_distance || (d == best_distance && k < best))) continue;
      if (!open(kept)) continue;
      best = k;
      best_distance = d;
    }
  };
  const int centre_column = column_of(here.x);
  const int centre_row = row_of(here.y);
  const float slack = kRoundingSlack * (std::abs(here.x) + std::abs(here.y) + std::abs(origin_.x) +
                                        std::abs(origin_.y) + cell_size_ * static_cast<float>(columns_ + rows_) + 1.0f);
  // Rings of cells ever farther out, until no building beyond the ring can be nearer.
  for (int r = 0;; ++r) {
    const int left = centre_column - r, right = centre_column + r;
    const int bottom = centre_row - r, top = centre_row + r;
    for (int row = std::max(bottom, 0); row <= std::min(top, rows_ - 1); ++row) {
      if (row == bottom || row == top) {
        for (int column = std::max(left, 0); column <= std::min(right, columns_ - 1); ++column) look_in(column, row);
        continue;
      }
      if (left >= 0) look_in(left, row);
      if (right < columns_) look_in(right, row);
    }
    if (left <= 0 && right >= columns_ - 1 && bottom <= 0 && top >= rows_ - 1) break;  // every cell seen
    const float clear = std::min({here.x - (origin_.x + static_cast<float>(left) * cell_size_),
                                  origin_.x + static_cast<float>(right + 1) * cell_size_ - here.x,
                                  here.y - (origin_.y + static_cast<float>(bottom) * cell_size_),
                                  origin_.y + static_cast<float>(top + 1) * cell_size_ - here.y});
    if (best != kNone && best_distance < clear - slack) break;
  }
  return best != kNone ? kept_[best].object : nullptr;
}

}  // namespace wy
