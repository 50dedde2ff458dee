#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Sequence GameOverRoutine() {
//     co_await waitSeconds(1.5f);   // game time: stands still at time scale 0
//     OpenWindow();
//   }
//   startSequence(GameOverRoutine());  // first step runs inside this call
//
// g++ 12 rules (see docs/engine.md): one co_await per statement, coroutine parameters
// by value, no capturing lambda coroutines.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine::scene {

class Scheduler;

enum class WaitKind : uint8_t { None, Seconds, Frame, PhysicsStep, Until, Done };

/// Polled once a frame; return true when the sequence may go on.
using WaitPredicate = bool (*)(const void* context);

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    uint64_t frame = 0;
    WaitPredicate predicate = nullptr;
    const void* context = nullptr;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      wait = WaitKind::Done;
      return {};
    }
    void return_void() {}
    void unhandled_exception() noexcept;
    /// Coroutine frames come from free lists kept by size (per thread): a sequence
    /// started every few steps (the head bob, a door's swing) reuses the last one's frame.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : m_handle(h) {}
  Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  /// Hands the coroutine over (to the scheduler).
  Handle release() { return std::exchange(m_handle, {}); }
  explicit operator bool() const { return bool(m_handle); }

 private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

/// Resumes once `seconds` of game time have passed (at the earliest next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
/// Resumes in the next frame, after the frame steps.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
/// Resumes in the next physics step, before the simulation runs.
struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
/// Resumes in the first frame in which predicate(context) is true.
struct WaitUntil {
  WaitPredicate predicate;
  const void* context;
  bool await_ready() const noexcept { return predicate(context); }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = predicate;
    h.promise().context = context;
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return {seconds}; }
inline WaitFrame waitFrame() { return {}; }
inline WaitPhysicsStep waitPhysicsStep() { return {}; }
inline WaitUntil waitUntil(WaitPredicate predicate, const void* context) { return {predicate, context}; }

/// Identifies a running sequence; reads as finished once it ended or was stopped.
struct SequenceHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine::scene
