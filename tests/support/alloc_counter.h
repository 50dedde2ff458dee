#pragma once
// Counts heap allocations, so a test or benchmark can say how many a steady-state
// frame makes. Include it in exactly one source file of an executable: it replaces
// the C allocator's entry points (malloc, calloc, realloc and the aligned ones) and
// the global operator new, so what libraries allocate with malloc (Bullet's
// btAlignedAlloc, Recast, SDL) counts as well as our own `new`.
//
// Under AddressSanitizer or ThreadSanitizer the sanitizer owns malloc; there only
// operator new is counted.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace tiptoe::alloc {
inline std::atomic<long long> g_processCount{0};
inline thread_local long long t_threadCount = 0;
/// Allocations by every thread since the program started.
inline long long count() { return g_processCount.load(std::memory_order_relaxed); }
/// Allocations by the calling thread (the main thread, leaving out worker threads).
inline long long threadCount() { return t_threadCount; }
inline void noteAllocation() {
  g_processCount.fetch_add(1, std::memory_order_relaxed);
  ++t_threadCount;
}
}  // namespace tiptoe::alloc

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TIPTOE_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TIPTOE_COUNT_MALLOC 0
#endif
#endif
#ifndef TIPTOE_COUNT_MALLOC
#define TIPTOE_COUNT_MALLOC 1
#endif

#if TIPTOE_COUNT_MALLOC
// glibc's own allocator under its second name: the replacements below count, then
// hand over. free stays glibc's, which takes what these return.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

inline void* tiptoeAlignedAlloc(std::size_t alignment, std::size_t size) {
  tiptoe::alloc::noteAllocation();
  return __libc_memalign(alignment, size);
}
void* malloc(std::size_t size) {
  tiptoe::alloc::noteAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  tiptoe::alloc::noteAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  tiptoe::alloc::noteAllocation();
  return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return tiptoeAlignedAlloc(alignment, size); }
void* memalign(std::size_t alignment, std::size_t size) { return tiptoeAlignedAlloc(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* p = tiptoeAlignedAlloc(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif

// g++ 12 sees the malloc inside new and the free inside delete once both are inlined
// and warns of a mismatch; the pairing is ours and consistent.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline void* tiptoeCountedNew(std::size_t size) {
#if TIPTOE_COUNT_MALLOC
  tiptoe::alloc::noteAllocation();
  if (void* p = __libc_malloc(size ? size : 1)) return p;  // counted once, not again as a malloc
#else
  tiptoe::alloc::noteAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
#endif
  throw std::bad_alloc();
}
inline void* tiptoeCountedNewNoThrow(std::size_t size) noexcept {
  tiptoe::alloc::noteAllocation();
#if TIPTOE_COUNT_MALLOC
  return __libc_malloc(size ? size : 1);
#else
  return std::malloc(size ? size : 1);
#endif
}
void* operator new(std::size_t size) { return tiptoeCountedNew(size); }
void* operator new[](std::size_t size) { return tiptoeCountedNew(size); }
// The no-throw forms too (std::stable_sort's buffer), so every block these give is
// freed by the delete below, which the sanitizer checks.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tiptoeCountedNewNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return tiptoeCountedNewNoThrow(size); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
