/*
 * Times the stages of a frame on the steady clock and logs frames and stages that run too long.
 * The main thread brackets its work with beginFrame and endFrame and calls enter at each stage
 * change, which charges the elapsed time to the stage being left. enter also publishes the new
 * stage through atomics, and a second thread polls those to report a stage while it is still
 * running. The timing arrays and slow-frame counters belong to the main thread and take no lock.
 */
#include "engine/scene/frame_watchdog.h"

#include "engine/core/log.h"

namespace engine::scene {
namespace {

constexpr const char* kStageNames[] = {"between frames", "input",     "physics",    "update",       "timed calls",
                                       "animation",      "late step", "rendering",  "end of frame", "scene load"};
// The names are looked up by enum value, so a new stage needs its name at the same position; this
// catches a missing one at compile time.
static_assert(std::size(kStageNames) == size_t(FrameStage::Count));

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A plain integer, so that the start time fits in an atomic shared with the stall thread.
int64_t nanos(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

const char* frameStageName(FrameStage stage) {
  return size_t(stage) < std::size(kStageNames) ? kStageNames[size_t(stage)] : "unknown";
}

FrameWatchdog::FrameWatchdog(const FrameWatchdogDesc& desc) : m_desc(desc) {
  m_stageStart = Clock::now();
  m_stageStartNs.store(nanos(m_stageStart), std::memory_order_relaxed);
}

FrameWatchdog::~FrameWatchdog() { stopStallWatch(); }

void FrameWatchdog::closeStage(Clock::time_point now) {
  // Outside a frame the elapsed time is dropped, so m_stageTime holds nothing from before the
  // first beginFrame.
  if (m_inFrame) m_stageTime[size_t(m_stage)] += now - m_stageStart;
}

void FrameWatchdog::beginFrame() {
  if (!m_enabled) return;
  m_stageTime.fill({});
  m_inFrame = true;
  m_frameStart = Clock::now();
  m_stage = FrameStage::BetweenFrames;
  enter(FrameStage::Input);
}

void FrameWatchdog::enter(FrameStage stage) {
  if (!m_enabled) {
    m_stage = stage;
    return;
  }
  const Clock::time_point now = Clock::now();
  closeStage(now);
  m_stage = stage;
  m_stageStart = now;
  m_sharedStage.store(uint8_t(stage), std::memory_order_relaxed);
  m_stageStartNs.store(nanos(now), std::memory_order_relaxed);
  // Bumped last, with release order: a reader that sees the new count also sees at least this
  // stage and its start time.
  m_stageSeq.fetch_add(1, std::memory_order_release);
}

void FrameWatchdog::endFrame(uint64_t frameNumber) {
  if (!m_enabled) return;
  const Clock::time_point now = Clock::now();
  closeStage(now);
  m_inFrame = false;
  const Clock::duration work = now - m_frameStart;
  if (work > m_desc.slowFrame) {
    ++m_slowFrames;
    size_t worst = 0;
    for (size_t i = 1; i < m_stageTime.size(); ++i)
      if (m_stageTime[i] > m_stageTime[worst]) worst = i;
    // The first slow frame is logged whatever the clock reads. After a line at 0 ms, slow frames
    // of 20 ms at 300 and 30 ms at 600 are only counted; one at 1100 logs and adds "2 more", the
    // slowest 30 ms.
    if (now - m_lastSlowLog >= m_desc.slowLogInterval || m_lastSlowLog == Clock::time_point{}) {
      if (m_slowSinceLog > 0)
        core::logWarning("frame.slow",
                         "frame %llu took %.1f ms, most of it in %s (%.1f ms); %llu more slow frames since the "
                         "last line, the slowest %.1f ms",
                         static_cast<unsigned long long>(frameNumber), ms(work), kStageNames[worst],
                         ms(m_stageTime[worst]), static_cast<unsigned long long>(m_slowSinceLog),
                         ms(m_worstSinceLog));
      else
        core::logWarning("frame.slow", "frame %llu took %.1f ms, most of it in %s (%.1f ms)",
                         static_cast<unsigned long long>(frameNumber), ms(work), kStageNames[worst],
                         ms(m_stageTime[worst]));
      m_lastSlowLog = now;
      m_slowSinceLog = 0;
      m_worstSinceLog = {};
    } else {
      ++m_slowSinceLog;
      if (work > m_worstSinceLog) m_worstSinceLog = work;
    }
  }
  enter(FrameStage::BetweenFrames);
}

void FrameWatchdog::startStallWatch() {
  if (m_thread.joinable()) return;
  m_stop = false;
  m_thread = std::thread([this] { watch(); });
}

void FrameWatchdog::stopStallWatch() {
  if (!m_thread.joinable()) return;
  {
    // Set under the mutex, or the stall thread could test m_stop, miss the notify and sleep a
    // whole further period before the join returns.
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void FrameWatchdog::watch() {
  // Looks a few times per stall limit; a stage is reported once however long it lasts.
  const auto period = std::max(std::chrono::milliseconds(1), m_desc.stall / 7);
  // No real sequence count starts here, so the stage numbered 0 can be reported too.
  uint64_t reportedSeq = ~uint64_t(0);
  std::unique_lock lock(m_mutex);
  // With the default 700 ms limit the period is 100 ms, so a stall is noticed up to about 100 ms
  // after it passes the limit.
  while (!m_wake.wait_for(lock, period, [&] { return m_stop; })) {
    const uint64_t seq = m_stageSeq.load(std::memory_order_acquire);
    if (seq == reportedSeq) continue;
    const int64_t started = m_stageStartNs.load(std::memory_order_relaxed);
    const auto stage = FrameStage(m_sharedStage.load(std::memory_order_relaxed));
    const double waited = double(nanos(Clock::now()) - started) / 1e6;
    // The stage may have moved on between the loads: the sequence must be unchanged.
    if (waited < double(m_desc.stall.count()) || m_stageSeq.load(std::memory_order_acquire) != seq) continue;
    reportedSeq = seq;
    m_stalls.fetch_add(1, std::memory_order_relaxed);
    core::logWarning("frame.stall", "the frame has been stuck in %s for %.0f ms", frameStageName(stage), waited);
  }
}

}  // namespace engine::scene
