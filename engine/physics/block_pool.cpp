#include "engine/physics/internal/block_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::physics::detail {
namespace {

// Every block carries two words in front of what Bullet sees: a tag (the size class,
// marked) and the pointer malloc gave. Bullet's own aligned allocator keeps the
// malloc pointer in the word just before the block too, so a block it made before
// the pool was installed is still freed right.
constexpr uintptr_t kTagMark = 0x7469707400000000ull;  // "tipt" in the high half
constexpr uintptr_t kTagMask = 0xffffffff00000000ull;
constexpr size_t kGrain = 16;
constexpr size_t kClasses = 64;  // up to 1 KiB pooled; larger blocks go to malloc
constexpr size_t kHeader = 2 * sizeof(void*);

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  FreeBlock* free[kClasses + 1] = {};
};

Pool& pool() {
  static Pool* p = new Pool;  // never destroyed: Bullet may free after static teardown began
  return *p;
}

void* poolAlloc(size_t size, int alignment) {
  const size_t align = alignment > int(kGrain) ? size_t(alignment) : kGrain;
  if (align == kGrain && size <= kClasses * kGrain) {
    const size_t cls = size == 0 ? 1 : (size + kGrain - 1) / kGrain;
    Pool& p = pool();
    void* base = nullptr;
    {
      std::lock_guard lock(p.mutex);
      if (FreeBlock* b = p.free[cls]) {
        p.free[cls] = b->next;
        base = b;
      }
    }
    if (!base) base = std::malloc(kHeader + cls * kGrain);  // malloc's blocks are 16-aligned
    if (!base) return nullptr;
    auto** words = static_cast<void**>(base);
    words[0] = reinterpret_cast<void*>(kTagMark | cls);
    words[1] = base;
    return static_cast<char*>(base) + kHeader;
  }
  void* base = std::malloc(size + align + kHeader);
  if (!base) return nullptr;
  uintptr_t user = (reinterpret_cast<uintptr_t>(base) + kHeader + align - 1) & ~(uintptr_t(align) - 1);
  auto** words = reinterpret_cast<void**>(user) - 2;
  words[0] = reinterpret_cast<void*>(kTagMark);
  words[1] = base;
  return reinterpret_cast<void*>(user);
}

void poolFree(void* ptr) {
  if (!ptr) return;
  auto** words = static_cast<void**>(ptr) - 2;
  void* base = words[1];
  const auto tag = reinterpret_cast<uintptr_t>(words[0]);
  const size_t cls = (tag & kTagMask) == kTagMark ? size_t(tag & ~kTagMask) : 0;
  if (cls == 0 || cls > kClasses || base != words) {
    std::free(base);
    return;
  }
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  auto* b = static_cast<FreeBlock*>(base);
  b->next = p.free[cls];
  p.free[cls] = b;
}

}  // namespace

void installBulletBlockPool() {
  static std::once_flag once;
  std::call_once(once, [] { btAlignedAllocSetCustomAligned(poolAlloc, poolFree); });
}

}  // namespace engine::physics::detail
