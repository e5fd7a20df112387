#pragma once

// Private to the physics layer, as world_state.hpp.

#include <cstdint>
#include <unordered_map>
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
  Broadphase() = default;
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

 private:
  struct Cells {
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
  };
  struct StillProxy : btDbvtProxy {
    using btDbvtProxy::btDbvtProxy;
    btDbvtNode node{};  // its box, for the trees' cleanup of parted pairs
    Cells cells;
    bool spread = false;        // in spread_ rather than in cells
    std::size_t index = 0;      // in stills_
    std::uint64_t visited = 0;  // the search that last met it
  };

  static bool is_still(const btBroadphaseProxy* proxy) { return proxy->m_uniqueId >= kFirstStillId; }
  static bool cells_of(const btDbvtVolume& volume, Cells& cells);  // false: too many cells
  void insert(StillProxy& still);
  void erase(StillProxy& still);
  template <class Visit>
  void visit_stills(const btDbvtVolume& volume, Visit&& visit);
  // The still proxies the mover's box now overlaps, those it overlapped before (if given) left
  // out: their pairs are there already, and the trees' cleanup drops them only once parted.
  void pair_with_stills(btBroadphaseProxy& mover, const btDbvtVolume& volume, const btDbvtVolume* before);
  void pair_with_movers(StillProxy& still);

  // Apart from the trees' ids, which count up from 1.
  static constexpr int kFirstStillId = 1 << 30;

  btDbvtBroadphase trees_;
  std::unordered_map<std::uint64_t, std::vector<StillProxy*>> grid_;
  std::vector<StillProxy*> spread_;
  std::vector<StillProxy*> stills_;  // every one, for the searches that span too many cells
  std::uint64_t search_ = 0;
  int next_still_id_ = kFirstStillId;
};

}  // namespace wy::physics_detail
