#include "platform/physics/bullet_memory.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/asan_poison.hpp"

namespace wy::physics_detail {
namespace {

// Every block starts with this, so a free knows where the block goes back to.
struct alignas(16) Header {
  std::size_t size_class;  // kDirect: straight from the C allocator, `start` is its address
  void* start;
};

constexpr std::size_t kStep = 16;       // size classes are multiples of this
constexpr std::size_t kLargest = 4096;  // larger blocks (the pair caches' arrays) are not kept
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kDirect = kClasses;
constexpr std::size_t kSlab = 16;  // blocks made at once when a size class runs out

class BlockPool {
 public:
  void* allocate(std::size_t size, int alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    if (size == 0 || size > kLargest || align > alignof(Header)) return allocate_direct(size, align);
    const std::size_t size_class = (size - 1) / kStep;
    const std::size_t bytes = sizeof(Header) + (size_class + 1) * kStep;
    Header* header = nullptr;
    {
      std::lock_guard lock(mutex_);
      std::vector<Header*>& kept = free_[size_class];
      if (!kept.empty()) {
        header = kept.back();
        kept.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(header, bytes);
      }
    }
    if (header == nullptr) header = make_blocks(size_class, bytes);
    if (header == nullptr) return nullptr;
    header->size_class = size_class;
    header->start = header;
    return header + 1;
  }

  void free(void* p) {
    if (p == nullptr) return;
    Header* header = static_cast<Header*>(p) - 1;
    if (header->size_class == kDirect) return std::free(header->start);
    const std::size_t size_class = header->size_class;
    std::lock_guard lock(mutex_);
    try {
      free_[size_class].push_back(header);
      ASAN_POISON_MEMORY_REGION(header, sizeof(Header) + (size_class + 1) * kStep);
    } catch (const std::bad_alloc&) {
      std::free(header);
    }
  }

 private:
  // A size class ran out: kSlab blocks at once, one to hand out, the rest kept, so the few
  // objects that enter the world in the middle of a match (a hammer's proxy) find one waiting
  // from the scene's load. The free list gets room for every block made, so a free never grows it.
  Header* make_blocks(std::size_t size_class, std::size_t bytes) {
    auto* slab = static_cast<unsigned char*>(std::malloc(kSlab * bytes));
    if (slab == nullptr) return nullptr;
    std::lock_guard lock(mutex_);
    std::vector<Header*>& kept = free_[size_class];
    made_[size_class] += kSlab;
    if (made_[size_class] > kept.capacity()) {
      try {
        kept.reserve(2 * made_[size_class]);
      } catch (const std::bad_alloc&) {
        made_[size_class] -= kSlab - 1;  // keep none: only the block handed out is made
        return reinterpret_cast<Header*>(slab);
      }
    }
    for (std::size_t i = kSlab - 1; i > 0; --i) {
      auto* block = reinterpret_cast<Header*>(slab + i * bytes);
      kept.push_back(block);
      ASAN_POISON_MEMORY_REGION(block, bytes);
    }
    return reinterpret_cast<Header*>(slab);
  }

  static void* allocate_direct(std::size_t size, std::size_t align) {
    align = align < alignof(Header) ? alignof(Header) : align;
    void* start = std::malloc(size + align + sizeof(Header));
    if (start == nullptr) return nullptr;
    const auto after_header = reinterpret_cast<std::uintptr_t>(start) + sizeof(Header);
    auto* p = reinterpret_cast<void*>((after_header + align - 1) / align * align);
    Header* header = static_cast<Header*>(p) - 1;
    header->size_class = kDirect;
    header->start = start;
    return p;
  }

  std::mutex mutex_;
  std::array<std::vector<Header*>, kClasses> free_;  // kept apart from the blocks, which are poisoned
  std::array<std::size_t, kClasses> made_{};
};

// Never destroyed: the library frees blocks until the very end of the process.
BlockPool& pool() {
  static auto* blocks = new BlockPool;
  return *blocks;
}

void* allocate(std::size_t size, int alignment) { return pool().allocate(size, alignment); }
void release(void* p) { pool().free(p); }

}  // namespace

bool use_pooled_bullet_memory() {
  btAlignedAllocSetCustomAligned(allocate, release);
  return true;
}

}  // namespace wy::physics_detail
