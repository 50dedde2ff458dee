#pragma once
// Runs timed sequences and timed calls by name. Owned by the world; everything is
// counted in game time from the world's clock.

#include <string>
#include <vector>

#include "engine/scene/sequence.h"

namespace engine::core {
class Clock;
}

namespace engine::scene {

class Behaviour;

class Scheduler {
 public:
  explicit Scheduler(const core::Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  const core::Clock& clock() const { return m_clock; }
  uint64_t physicsTick() const { return m_physicsTick; }

  /// Runs the first step now; returns a handle (already finished when the sequence
  /// ended in its first step).
  SequenceHandle start(Behaviour* owner, Sequence sequence);
  /// Ends a sequence (a sequence may stop itself: it ends at its next suspension).
  void stop(SequenceHandle handle);
  void stopAllOf(const Behaviour* owner);
  bool isRunning(SequenceHandle handle) const;
  int runningCount() const { return m_liveCount; }

  /// Resumes sequences waiting for a physics step.
  void resumePhysicsStep();
  /// Resumes sequences whose wait (seconds, frame, predicate) is over.
  void resumeFrame();

  void invoke(Behaviour* owner, std::string_view name, float delay, float repeatRate);
  void cancelInvoke(const Behaviour* owner, std::string_view name);  ///< empty name: all
  bool isInvoking(const Behaviour* owner, std::string_view name) const;
  /// Runs timed calls that are due.
  void runTimedCalls();
  /// Forgets everything a destroyed behaviour had scheduled.
  void forget(const Behaviour* owner);

 private:
  struct Entry {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    uint32_t generation = 0;
    bool stopRequested = false;
  };
  struct TimedCall {
    Behaviour* owner;
    std::string name;
    double due;
    float repeatRate;  // < 0: once
    bool cancelled;
  };

  void resume(uint32_t slot);
  void release(uint32_t slot);
  bool isDue(const Sequence::promise_type& p) const;

  const core::Clock& m_clock;
  std::vector<Entry> m_entries;
  std::vector<uint32_t> m_free;
  int m_liveCount = 0;
  uint32_t m_running = UINT32_MAX;
  uint64_t m_physicsTick = 0;
  std::vector<TimedCall> m_calls;
  bool m_runningCalls = false;
};

}  // namespace engine::scene
