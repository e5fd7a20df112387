#pragma once

// Private to the physics layer, as world_state.hpp.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace wy::physics_detail {

// Bullet's tree broadphase for what moves, and a grid over the ground plane for what stands
// still. With a city's thousand buildings in Bullet's trees, every move of a truck, a hammer or
// the see-through trigger, and every query, walked down a deep tree whose nodes all overlap;
// in the grid it looks at the few cells under the mover. Objects of the static filter group go
// to the grid, all others to the trees. A mover whose fattened box in the trees changed looks
// in the grid for the still objects it now overlaps, a still object placed looks in the trees,
// and the trees' own cleanup drops the pairs whose boxes parted, as it did before: a still
// object's proxy carries its box in a tree node of its own for it. So the pairs are the same
// as with the trees alone, found at the same moments. A still object whose box spans more than
// a few cells (the ground, a wall's half-space) is tested by every search.
class Broadphase : public btBroadphaseInterface {
 public:
  // The pairs and the tree walk's stack get their room with the world, so that a busy street or
  // a tree grown deeper by a wreck's pieces does not make a steady frame allocate.
  Broadphase();
  Broadphase(const Broadphase&) = delete;
  Broadphase& operator=(const Broadphase&) = delete;
  ~Broadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int shape_type, void* user, int group,
                                 int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max, btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const override;
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& min = btVector3(0, 0, 0), const btVector3& max = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override { trees_.calculateOverlappingPairs(dispatcher); }
  btOverlappingPairCache* getOverlappingPairCache() override { return trees_.getOverlappingPairCache(); }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return trees_.getOverlappingPairCache(); }
  void getBroadphaseAabb(btVector3& min, btVector3& max) const override { trees_.getBroadphaseAabb(min, max); }
  void resetPool(btDispatcher* dispatcher) override { trees_.resetPool(dispatcher); }
  void printStats() override {}

  // While set, the trees find the pairs of what was added or moved in one sweep at the next
  // step rather than in one search each (the grid is searched at once either way).
  bool deferring() const { return trees_.m_deferedcollide; }
  void set_deferring(bool deferring) { trees_.m_deferedcollide = deferring; }

  // Every proxy whose box meets volume, the trees' first in the order Bullet's own aabbTest
  // reports them, then the still ones; visit gets each as a btBroadphaseProxy&. Visit must not
  // search the broadphase again.
  template <class Visit>
  void query(const btDbvtVolume& volume, Visit&& visit) {
    visit_movers(volume, visit);
    visit_stills(volume, [&visit](StillProxy& still) { visit(static_cast<btBroadphaseProxy&>(still)); });
  }

 private:
  struct Cells {
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
  };
  struct StillProxy : btDbvtProxy {
    using btDbvtProxy::btDbvtProxy;
    btDbvtNode node{};  // its box, for the trees' cleanup of parted pairs
    Cells cells;
    bool spread = false;    // in spread_ rather than in the grid
    std::size_t index = 0;  // in stills_
  };
  // A still proxy in one bucket of the grid, with its box and cells beside it so that a search
  // reads the bucket alone.
  struct Entry {
    btDbvtVolume box;
    Cells cells;
    StillProxy* still;
  };

  static bool is_still(const btBroadphaseProxy* proxy) { return proxy->m_uniqueId >= kFirstStillId; }
  static bool cells_of(const btDbvtVolume& volume, Cells& cells);  // false: too many cells
  std::vector<Entry>& bucket(int x, int z) {
    return buckets_[static_cast<std::size_t>((x & (kSide - 1)) * kSide + (z & (kSide - 1)))];
  }
  void insert(StillProxy& still);
  void erase(StillProxy& still);
  template <class Visit>
  void visit_movers(const btDbvtVolume& volume, Visit&& visit);
  template <class Visit>
  void visit_stills(const btDbvtVolume& volume, Visit&& visit);
  // The still proxies the mover's box now overlaps, those it overlapped before (if given) left
  // out: their pairs are there already, and the trees' cleanup drops them only once parted.
  void pair_with_stills(btBroadphaseProxy& mover, const btDbvtVolume& volume, const btDbvtVolume* before);
  void pair_with_movers(StillProxy& still);

  static constexpr int kPairRoom = 4096;
  // Apart from the trees' ids, which count up from 1.
  static constexpr int kFirstStillId = 1 << 30;
  // The grid's cells share kSide x kSide buckets, cell (x, z) the one at (x mod kSide, z mod
  // kSide): a flat array with no hashing and no bounds, one bucket a cell over an arena.
  static constexpr int kSide = 128;

  btDbvtBroadphase trees_;
  std::vector<std::vector<Entry>> buckets_;  // made with the first still proxy
  std::vector<StillProxy*> spread_;
  std::vector<StillProxy*> stills_;       // every one, for the searches that span too many cells
  std::vector<const btDbvtNode*> stack_;  // the tree walk's, kept between searches
  int next_still_id_ = kFirstStillId;
};

template <class Visit>
void Broadphase::visit_movers(const btDbvtVolume& volume, Visit&& visit) {
  // Bullet's own walk, without its per-search stack and virtual calls.
  for (const btDbvt& tree : trees_.m_sets) {
    if (tree.m_root == nullptr) continue;
    stack_.clear();
    stack_.push_back(tree.m_root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      if (!Intersect(node->volume, volume)) continue;
      if (node->isinternal()) {
        stack_.push_back(node->childs[0]);
        stack_.push_back(node->childs[1]);
      } else {
        visit(*static_cast<btBroadphaseProxy*>(node->data));
      }
    }
  }
}

template <class Visit>
void Broadphase::visit_stills(const btDbvtVolume& volume, Visit&& visit) {
  for (StillProxy* still : spread_)
    if (Intersect(still->node.volume, volume)) visit(*still);
  Cells cells;
  if (!cells_of(volume, cells)) {
    for (StillProxy* still : stills_)
      if (!still->spread && Intersect(still->node.volume, volume)) visit(*still);
    return;
  }
  if (buckets_.empty()) return;
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z)
      for (const Entry& entry : bucket(x, z)) {
        // Met once, in the first cell of the search it covers; a bucket's other entries cover
        // cells kSide away.
        const Cells& in = entry.cells;
        if (x != std::max(in.x0, cells.x0) || z != std::max(in.z0, cells.z0) || x > in.x1 || z > in.z1) continue;
        if (Intersect(entry.box, volume)) visit(*entry.still);
      }
}

}  // namespace wy::physics_detail
