#pragma once
// Counts heap allocations, so a test or benchmark can say how many a steady-state
// frame makes. Include it in exactly one source file of an executable: it replaces
// the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace tiptoe::alloc {
inline std::atomic<long long> g_processCount{0};
inline thread_local long long t_threadCount = 0;
/// Allocations by every thread since the program started.
inline long long count() { return g_processCount.load(std::memory_order_relaxed); }
/// Allocations by the calling thread (the main thread, leaving out worker threads).
inline long long threadCount() { return t_threadCount; }
}  // namespace tiptoe::alloc

// g++ 12 sees the malloc inside new and the free inside delete once both are inlined
// and warns of a mismatch; the pairing is ours and consistent.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline void* tiptoeCountedAlloc(std::size_t size) {
  tiptoe::alloc::g_processCount.fetch_add(1, std::memory_order_relaxed);
  ++tiptoe::alloc::t_threadCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size) { return tiptoeCountedAlloc(size); }
void* operator new[](std::size_t size) { return tiptoeCountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
