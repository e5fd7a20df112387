/*
 * Finds overlapping pairs between moving boxes, kept in Bullet's trees, and still ones, kept in
 * grid buckets or, when too large, in a list searched every time. createProxy and setAabb update
 * the side the proxy belongs to and then search the other side for partners. Both kinds of pair go
 * into the trees' one pair cache. A still proxy's id alone tells which side it is on, and its
 * recorded cells tell which buckets hold it, so the two must stay in step with where it is stored.
 */
#include "platform/physics/broadphase.hpp"

#include <cmath>
#include <vector>

namespace wy::physics_detail {
namespace {

constexpr float kCell = 8.0f;    // about a building lot across
constexpr int kMostCells = 256;  // a box over more is spread
constexpr float kFar = 1e6f;     // a box beyond is spread

bool same_volume(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

// The cell of a coordinate within kFar: its truncation, one less below zero, is the floor.
int cell_of(float coordinate) {
  // For -4 this gives -0.5, which truncates to 0; 0 is above -0.5, so the cell is -1. For 20 it
  // gives 2.5 and cell 2.
  const float cells = coordinate * (1.0f / kCell);
  const int truncated = static_cast<int>(cells);
  return truncated - (static_cast<float>(truncated) > cells ? 1 : 0);
}

// Bullet's pair cache grows its array and hash tables only as pairs come, and offers no way to
// reserve them: placeholder pairs, added and taken out again, make the room at once. The pairs'
// order stays as it was: it is the order they enter in, whatever the tables' size.
void make_pair_room(btOverlappingPairCache& pairs, int room) {
  const btVector3 origin(0.0f, 0.0f, 0.0f);
  // One more than room, because the first placeholder is paired with each of the others. Group and
  // mask -1 set every bit, so the cache's filter lets the pairs in.
  std::vector<btBroadphaseProxy> placeholders(static_cast<std::size_t>(room) + 1,
                                              btBroadphaseProxy(origin, origin, nullptr, -1, -1));
  // The cache finds pairs by their proxies' ids, so the placeholders need distinct ones.
  for (std::size_t i = 0; i < placeholders.size(); ++i) placeholders[i].m_uniqueId = static_cast<int>(i);
  for (std::size_t i = 1; i < placeholders.size(); ++i) pairs.addOverlappingPair(&placeholders[0], &placeholders[i]);
  for (std::size_t i = 1; i < placeholders.size(); ++i)
    pairs.removeOverlappingPair(&placeholders[0], &placeholders[i], nullptr);
}

}  // namespace

Broadphase::Broadphase() {
  stack_.reserve(256);
  make_pair_room(*trees_.getOverlappingPairCache(), kPairRoom);
}

Broadphase::~Broadphase() {
  for (StillProxy* still : stills_) delete still;
}

bool Broadphase::cells_of(const btDbvtVolume& volume, Cells& cells) {
  const btVector3& min = volume.Mins();
  const btVector3& max = volume.Maxs();
  const float across_x = (max.x() - min.x()) * (1.0f / kCell);
  const float across_z = (max.z() - min.z()) * (1.0f / kCell);
  // Asked as "not all within bounds" so that a NaN, which fails every comparison, also ends up
  // spread. The limits come before cell_of because casting a float too large for an int is
  // undefined.
  if (!(across_x < kMostCells && across_z < kMostCells && std::abs(min.x()) < kFar && std::abs(min.z()) < kFar &&
        std::abs(max.x()) < kFar && std::abs(max.z()) < kFar))
    return false;
  cells.x0 = cell_of(min.x());
  cells.x1 = cell_of(max.x());
  cells.z0 = cell_of(min.z());
  cells.z1 = cell_of(max.z());
  // The widths can pass one by one and still cover too much: 16 by 16 cells fit, 16 by 17 make 272
  // and do not.
  return (cells.x1 - cells.x0 + 1) * (cells.z1 - cells.z0 + 1) <= kMostCells;
}

// Needs node.volume set already: it picks the cells from it and copies it into each entry.
void Broadphase::insert(StillProxy& still) {
  still.spread = !cells_of(still.node.volume, still.cells);
  if (still.spread) {
    spread_.push_back(&still);
    return;
  }
  if (buckets_.empty()) buckets_.resize(static_cast<std::size_t>(kSide) * kSide);
  const Cells& cells = still.cells;
  const Entry entry{still.node.volume, cells, &still};
  // Once in each bucket, however many of its cells share one.
  const int x_end = cells.x0 + std::min(cells.x1 - cells.x0 + 1, kSide);
  const int z_end = cells.z0 + std::min(cells.z1 - cells.z0 + 1, kSide);
  // For cells 0 to 199 in x the loop ends after 127, as cell 128 falls in the same bucket as cell
  // 0 and would store the entry twice.
  for (int x = cells.x0; x < x_end; ++x)
    for (int z = cells.z0; z < z_end; ++z) bucket(x, z).push_back(entry);
}

// Walks the buckets insert chose, from the recorded cells and spread flag, so it has to run before
// either changes.
void Broadphase::erase(StillProxy& still) {
  if (still.spread) {
    std::erase(spread_, &still);
    return;
  }
  const Cells& cells = still.cells;
  const int x_end = cells.x0 + std::min(cells.x1 - cells.x0 + 1, kSide);
  const int z_end = cells.z0 + std::min(cells.z1 - cells.z0 + 1, kSide);
  for (int x = cells.x0; x < x_end; ++x)
    for (int z = cells.z0; z < z_end; ++z)
      std::erase_if(bucket(x, z), [&still](const Entry& entry) { return entry.still == &still; });
}

void Broadphase::pair_with_stills(btBroadphaseProxy& mover, const btDbvtVolume& volume, const btDbvtVolume* before) {
  btOverlappingPairCache& pairs = *trees_.getOverlappingPairCache();
  visit_stills(volume, [&](StillProxy& still) {
    if (before != nullptr && Intersect(still.node.volume, *before)) return;  // paired when it met the box before
    pairs.addOverlappingPair(&mover, &still);
    // The trees count the pairs they find themselves here too, and Bullet's cleanup uses the count
    // in setting how many pairs it checks in a step.
    ++trees_.m_newpairs;
  });
}

// May meet movers that are paired with this proxy already; Bullet's hashed pair cache returns the
// existing pair instead of adding another.
void Broadphase::pair_with_movers(StillProxy& still) {
  btOverlappingPairCache& pairs = *trees_.getOverlappingPairCache();
  visit_movers(still.node.volume, [&](btBroadphaseProxy& mover) {
    pairs.addOverlappingPair(&mover, &still);
    ++trees_.m_newpairs;
  });
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& min, const btVector3& max, int shape_type, void* user,
                                           int group, int mask, btDispatcher* dispatcher) {
  // Only a group equal to StaticFilter goes to the grid; a group combining it with other bits goes
  // to the trees.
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
  // Fills the gap with the last proxy, so removal needs no shifting: taking out index 2 of five
  // moves the one at 4 to 2. If the proxy is itself the last, both assignments change nothing.
  stills_.back()->index = still->index;
  stills_[still->index] = stills_.back();
  stills_.pop_back();
  // Has to come before the delete, or the cache would keep pairs pointing at a freed proxy.
  trees_.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(still, dispatcher);
  delete still;
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                         btDispatcher* dispatcher) {
  if (!is_still(proxy)) {
    auto* mover = static_cast<btDbvtProxy*>(proxy);
    // A copy, not a reference, since the trees' setAabb may rewrite the leaf's box.
    const btDbvtVolume before = mover->leaf->volume;
    trees_.setAabb(proxy, min, max, dispatcher);
    // While a move stays inside the leaf's enlarged box, that box is unchanged and can meet no new
    // still object, so the grid search is skipped.
    if (!same_volume(before, mover->leaf->volume)) pair_with_stills(*mover, mover->leaf->volume, &before);
    return;
  }
  auto* still = static_cast<StillProxy*>(proxy);
  const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  if (same_volume(volume, still->node.volume)) return;
  // The old entries go first, while the cells still describe them; insert then records new cells
  // and copies the new box.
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
  // No box test is made here, so the callback also gets still proxies that the ray misses.
  for (StillProxy* still : stills_) callback.process(still);
}

void Broadphase::aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) {
  query(btDbvtVolume::FromMM(min, max), [&callback](btBroadphaseProxy& proxy) { callback.process(&proxy); });
}

}  // namespace wy::physics_detail
