#include "platform/physics/broadphase.hpp"

#include <cmath>

namespace wy::physics_detail {
namespace {

constexpr float kCell = 8.0f;    // about a building lot across
constexpr int kMostCells = 256;  // a box over more is spread

bool same_volume(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

std::uint64_t cell_key(int x, int z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

// Pairs each tree proxy it meets with one still proxy.
struct PairMovers : btBroadphaseAabbCallback {
  btOverlappingPairCache* pairs = nullptr;
  btBroadphaseProxy* still = nullptr;
  int found = 0;
  bool process(const btBroadphaseProxy* proxy) override {
    pairs->addOverlappingPair(const_cast<btBroadphaseProxy*>(proxy), still);
    ++found;
    return true;
  }
};

}  // namespace

Broadphase::~Broadphase() {
  for (StillProxy* still : stills_) delete still;
}

bool Broadphase::cells_of(const btDbvtVolume& volume, Cells& cells) {
  const btVector3& min = volume.Mins();
  const btVector3& max = volume.Maxs();
  const float across_x = (max.x() - min.x()) / kCell;
  const float across_z = (max.z() - min.z()) / kCell;
  if (!(across_x < kMostCells && across_z < kMostCells && std::abs(min.x()) < 1e6f && std::abs(min.z()) < 1e6f))
    return false;
  cells.x0 = static_cast<int>(std::floor(min.x() / kCell));
  cells.x1 = static_cast<int>(std::floor(max.x() / kCell));
  cells.z0 = static_cast<int>(std::floor(min.z() / kCell));
  cells.z1 = static_cast<int>(std::floor(max.z() / kCell));
  return (cells.x1 - cells.x0 + 1) * (cells.z1 - cells.z0 + 1) <= kMostCells;
}

void Broadphase::insert(StillProxy& still) {
  still.spread = !cells_of(still.node.volume, still.cells);
  if (still.spread) {
    spread_.push_back(&still);
    return;
  }
  for (int x = still.cells.x0; x <= still.cells.x1; ++x)
    for (int z = still.cells.z0; z <= still.cells.z1; ++z) grid_[cell_key(x, z)].push_back(&still);
}

void Broadphase::erase(StillProxy& still) {
  const auto take_out = [&still](std::vector<StillProxy*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] != &still) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  };
  if (still.spread) {
    take_out(spread_);
    return;
  }
  for (int x = still.cells.x0; x <= still.cells.x1; ++x)
    for (int z = still.cells.z0; z <= still.cells.z1; ++z) take_out(grid_[cell_key(x, z)]);
}

template <class Visit>
void Broadphase::visit_stills(const btDbvtVolume& volume, Visit&& visit) {
  const std::uint64_t search = ++search_;
  const auto meet = [&](StillProxy* still) {
    if (still->visited == search) return;
    still->visited = search;
    if (Intersect(still->node.volume, volume)) visit(*still);
  };
  for (StillProxy* still : spread_) meet(still);
  Cells cells;
  if (!cells_of(volume, cells)) {
    for (StillProxy* still : stills_) meet(still);
    return;
  }
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z) {
      const auto cell = grid_.find(cell_key(x, z));
      if (cell == grid_.end()) continue;
      for (StillProxy* still : cell->second) meet(still);
    }
}

void Broadphase::pair_with_stills(btBroadphaseProxy& mover, const btDbvtVolume& volume, const btDbvtVolume* before) {
  btOverlappingPairCache& pairs = *trees_.getOverlappingPairCache();
  visit_stills(volume, [&](StillProxy& still) {
    if (before != nullptr && Intersect(still.node.volume, *before)) return;  // paired when it met the box before
    pairs.addOverlappingPair(&mover, &still);
    ++trees_.m_newpairs;
  });
}

void Broadphase::pair_with_movers(StillProxy& still) {
  PairMovers movers;
  movers.pairs = trees_.getOverlappingPairCache();
  movers.still = &still;
  trees_.aabbTest(still.m_aabbMin, still.m_aabbMax, movers);
  trees_.m_newpairs += movers.found;
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& min, const btVector3& max, int shape_type, void* user,
                                           int group, int mask, btDispatcher* dispatcher) {
  if (group != btBroadphaseProxy::StaticFilter) {
    auto* mover = static_cast<btDbvtProxy*>(trees_.createProxy(min, max, shape_type, user, group, mask, dispatcher));
    pair_with_stills(*mover, mover->leaf->volume, nullptr);
    return mover;
  }
  auto* still = new StillProxy(min, max, user, group, mask);
  still->m_uniqueId = next_still_id_++;
  still->leaf = &still->node;
  still->node.volume = btDbvtVolume::FromMM(min, max);
  still->index = stills_.size();
  stills_.push_back(still);
  insert(*still);
  pair_with_movers(*still);
  return still;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!is_still(proxy)) return trees_.destroyProxy(proxy, dispatcher);
  auto* still = static_cast<StillProxy*>(proxy);
  erase(*still);
  stills_.back()->index = still->index;
  stills_[still->index] = stills_.back();
  stills_.pop_back();
  trees_.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(still, dispatcher);
  delete still;
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                         btDispatcher* dispatcher) {
  if (!is_still(proxy)) {
    auto* mover = static_cast<btDbvtProxy*>(proxy);
    const btDbvtVolume before = mover->leaf->volume;
    trees_.setAabb(proxy, min, max, dispatcher);
    if (!same_volume(before, mover->leaf->volume)) pair_with_stills(*mover, mover->leaf->volume, &before);
    return;
  }
  auto* still = static_cast<StillProxy*>(proxy);
  const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  if (same_volume(volume, still->node.volume)) return;
  erase(*still);
  still->m_aabbMin = min;
  still->m_aabbMax = max;
  still->node.volume = volume;
  insert(*still);
  pair_with_movers(*still);
}

void Broadphase::getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const {
  if (!is_still(proxy)) return trees_.getAabb(proxy, min, max);
  min = proxy->m_aabbMin;
  max = proxy->m_aabbMax;
}

// Nothing in the game casts rays; every still object is a candidate, which is slow but right.
void Broadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                         const btVector3& min, const btVector3& max) {
  trees_.rayTest(from, to, callback, min, max);
  for (StillProxy* still : stills_) callback.process(still);
}

void Broadphase::aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) {
  trees_.aabbTest(min, max, callback);
  visit_stills(btDbvtVolume::FromMM(min, max), [&callback](StillProxy& still) { callback.process(&still); });
}

}  // namespace wy::physics_detail
