#pragma once
// A fixed-size queue from one producer thread (the main thread) to one consumer (the
// audio callback, or the main thread itself when the output is silent). Neither side
// ever blocks or allocates; a full queue refuses the push.

#include <array>
#include <atomic>
#include <cstddef>

namespace engine::audio {

template <class T, size_t Capacity>
class CommandQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  /// Producer side. @return false when the queue is full (nothing is written).
  bool push(const T& item) {
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    if (tail - m_head.load(std::memory_order_acquire) == Capacity) return false;
    m_items[tail & (Capacity - 1)] = item;
    m_tail.store(tail + 1, std::memory_order_release);
    return true;
  }

  /// Consumer side: hands every queued item to `fn` in push order.
  template <class Fn>
  size_t drain(Fn&& fn) {
    size_t head = m_head.load(std::memory_order_relaxed);
    const size_t tail = m_tail.load(std::memory_order_acquire);
    const size_t count = tail - head;
    for (; head != tail; ++head) fn(m_items[head & (Capacity - 1)]);
    m_head.store(head, std::memory_order_release);
    return count;
  }

  /// Approximate from the producer side; exact when only one thread is involved.
  size_t size() const { return m_tail.load(std::memory_order_acquire) - m_head.load(std::memory_order_acquire); }

 private:
  std::array<T, Capacity> m_items{};
  alignas(64) std::atomic<size_t> m_head{0};
  alignas(64) std::atomic<size_t> m_tail{0};
};

}  // namespace engine::audio
