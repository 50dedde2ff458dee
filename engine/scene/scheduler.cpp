/*
 * Runs coroutines and named calls against the game clock. start puts a coroutine in a slot and
 * runs it to its first wait; the await_suspend functions record in its promise what it waits for,
 * and resumeFrame or resumePhysicsStep continue it once that is met. Slots are reused, and a
 * generation count makes old handles read as finished. Since resumed code can start, stop or
 * cancel other work, loops go by index and removal is put off where something is still running.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/behaviour.h"

namespace engine::scene {

namespace {

// Frames rounded up to 64 bytes, pooled up to 4 KiB; larger ones go to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;

struct FramePool {
  struct Free {
    Free* next;
  };
  // Indexed by size class from 1 to 64, hence the extra element.
  Free* lists[kFrameClasses + 1] = {};
  ~FramePool() {
    for (Free*& head : lists)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};
// One pool per thread needs no lock; a frame joins the list of the thread that destroys it.
thread_local FramePool t_framePool;

// 100 bytes give class 2, a block of 128; 4096 bytes give class 64, the last pooled one, and 4097
// give 65.
std::size_t frameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  const std::size_t cls = frameClass(size);
  if (cls > kFrameClasses) return ::operator new(size);
  if (FramePool::Free* f = t_framePool.lists[cls]) {
    t_framePool.lists[cls] = f->next;
    return f;
  }
  // Allocates the full class size rather than the size asked for, so that a later, larger frame of
  // the same class fits in the block.
  return ::operator new(cls * kFrameGrain);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t cls = frameClass(size);
  if (cls > kFrameClasses) return ::operator delete(frame);
  auto* f = static_cast<FramePool::Free*>(frame);
  f->next = t_framePool.lists[cls];
  t_framePool.lists[cls] = f;
}

void Sequence::promise_type::unhandled_exception() noexcept {
  core::logError("scene.sequence", "a timed sequence threw; the game cannot go on safely");
  std::terminate();
}

// Every wait remembers the tick it was set in, so a sequence never resumes in the
// same frame (or physics step) in which it suspended.
void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const core::Clock& clock = p.scheduler->clock();
  p.wait = WaitKind::Seconds;
  // Set at time 10.0 with 1.5 seconds, the wait ends at 11.5. The frame number is kept as well, so
  // a wait of 0 seconds still lasts until the next frame.
  p.until = clock.time() + double(seconds);
  p.frame = clock.frameCount();
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::Frame;
  p.frame = p.scheduler->clock().frameCount();
}

void WaitPhysicsStep::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::PhysicsStep;
  // The same field holds a physics tick here, not a frame number; resumePhysicsStep compares it
  // with its own count.
  p.frame = p.scheduler->physicsTick();
}

Scheduler::Scheduler(const core::Clock& clock) : m_clock(clock) {
  m_entries.reserve(256);
  m_free.reserve(256);
  m_calls.reserve(64);
}

Scheduler::~Scheduler() {
  for (uint32_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].handle) m_entries[i].handle.destroy();
}

SequenceHandle Scheduler::start(Behaviour* owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  h.promise().scheduler = this;
  uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = uint32_t(m_entries.size());
    m_entries.push_back({});
  }
  Entry& e = m_entries[slot];
  e.handle = h;
  e.owner = owner;
  e.stopRequested = false;
  ++m_liveCount;
  // Taken before the first step runs: if the sequence ends in it, release raises the slot's
  // generation and this handle already reads as finished. The step may also grow m_entries and
  // leave e dangling.
  SequenceHandle result{slot, e.generation};
  resume(slot);
  return result;
}

void Scheduler::resume(uint32_t slot) {
  uint32_t previous = m_running;
  m_running = slot;
  // Resuming may start other sequences, which can grow m_entries: no reference kept.
  Sequence::Handle h = m_entries[slot].handle;
  // None marks the sequence as running, which is how stop knows that it must not destroy it yet.
  h.promise().wait = WaitKind::None;
  h.resume();
  m_running = previous;
  Entry& e = m_entries[slot];
  // A finished coroutine stays suspended at its end, so its frame has to be destroyed here.
  if (e.stopRequested || h.promise().wait == WaitKind::Done) release(slot);
}

void Scheduler::release(uint32_t slot) {
  Entry& e = m_entries[slot];
  if (!e.handle) return;
  Sequence::Handle h = e.handle;
  e.handle = {};
  e.owner = nullptr;
  e.stopRequested = false;
  // Handles given out for the old sequence stop matching before the slot is reused. The entry is
  // emptied before destroy, so a local's destructor that asks about this sequence finds it gone.
  ++e.generation;
  m_free.push_back(slot);
  --m_liveCount;
  h.destroy();  // runs the locals' destructors; may not touch m_entries
}

void Scheduler::stop(SequenceHandle handle) {
  if (handle.slot >= m_entries.size()) return;
  Entry& e = m_entries[handle.slot];
  if (e.generation != handle.generation || !e.handle) return;
  // A sequence cannot be destroyed while its own code is running (it may be this
  // very call's caller, or further up the stack): it ends when it next suspends.
  if (e.handle.promise().wait == WaitKind::None) {
    e.stopRequested = true;
    return;
  }
  release(handle.slot);
}

void Scheduler::stopAllOf(const Behaviour* owner) {
  for (uint32_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.handle && e.owner == owner) stop({i, e.generation});
  }
}

bool Scheduler::isRunning(SequenceHandle handle) const {
  return handle.slot < m_entries.size() && m_entries[handle.slot].generation == handle.generation &&
         m_entries[handle.slot].handle && !m_entries[handle.slot].stopRequested;
}

bool Scheduler::isDue(const Sequence::promise_type& p) const {
  switch (p.wait) {
    case WaitKind::Frame: return m_clock.frameCount() > p.frame;
    // The epsilon lets a wait end in the frame that reaches its time but for rounding.
    case WaitKind::Seconds: return m_clock.frameCount() > p.frame && m_clock.time() + core::kTimeEpsilon >= p.until;
    case WaitKind::Until: return p.predicate(p.context);
    // Physics waits land here, as resumePhysicsStep handles them.
    default: return false;
  }
}

void Scheduler::resumePhysicsStep() {
  // Counted up before the loop: a wait set at tick 5 is due at 6, while one set during this pass
  // records 6 and is held until 7.
  ++m_physicsTick;
  size_t n = m_entries.size();
  for (uint32_t i = 0; i < n; ++i) {
    Entry& e = m_entries[i];
    if (!e.handle || e.stopRequested) continue;
    const auto& p = e.handle.promise();
    if (p.wait == WaitKind::PhysicsStep && m_physicsTick > p.frame) resume(i);
  }
}

void Scheduler::resumeFrame() {
  // Fixed before the loop, so slots appended by resumed sequences are first looked at in the next
  // frame.
  size_t n = m_entries.size();
  for (uint32_t i = 0; i < n; ++i) {
    Entry& e = m_entries[i];
    if (!e.handle || e.stopRequested) continue;
    if (isDue(e.handle.promise())) resume(i);
  }
}

void Scheduler::invoke(Behaviour* owner, std::string_view name, float delay, float repeatRate) {
  m_calls.push_back({owner, std::string(name), m_clock.time() + double(std::max(0.0f, delay)), repeatRate, false});
}

void Scheduler::cancelInvoke(const Behaviour* owner, std::string_view name) {
  // Marks the calls instead of erasing them, because runTimedCalls may be going through the list
  // by index.
  for (TimedCall& c : m_calls)
    if (c.owner == owner && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour* owner, std::string_view name) const {
  for (const TimedCall& c : m_calls)
    if (!c.cancelled && c.owner == owner && (name.empty() || c.name == name)) return true;
  return false;
}

void Scheduler::runTimedCalls() {
  if (m_runningCalls) return;
  m_runningCalls = true;
  double now = m_clock.time();
  for (size_t i = 0; i < m_calls.size(); ++i) {
    if (m_calls[i].cancelled || now + core::kTimeEpsilon < m_calls[i].due) continue;
    Behaviour* owner = m_calls[i].owner;
    if (m_calls[i].repeatRate < 0) m_calls[i].cancelled = true;
    else m_calls[i].due += std::max(double(m_calls[i].repeatRate), 1e-4);
    // The call may add or cancel calls: m_calls can grow, so copy the name first.
    std::string name = m_calls[i].name;
    owner->runNamedCall(name);
  }
  std::erase_if(m_calls, [](const TimedCall& c) { return c.cancelled; });
  m_runningCalls = false;
}

void Scheduler::forget(const Behaviour* owner) {
  stopAllOf(owner);
  cancelInvoke(owner, {});
  // When a behaviour is forgotten from inside a timed call, its entries stay marked, are skipped
  // by the loop and go when that pass ends.
  if (!m_runningCalls) std::erase_if(m_calls, [](const TimedCall& c) { return c.cancelled; });
}

}  // namespace engine::scene
