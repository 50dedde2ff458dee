#pragma once
// Watches the frame from the wall clock: a frame whose work took longer than a
// frame's budget (16 ms) is logged as "frame.slow" with the stage that took longest,
// and a stage that has not finished after the stall limit (700 ms: a hang, a blocking
// read, a debugger) is logged as "frame.stall" by a thread of its own while it
// happens. Only logs: nothing here feeds game time or the trace, so runs stay
// deterministic.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace engine::scene {

/// The stages of World::frame (docs/engine.md), plus the time between two frames that
/// belongs to the program (swapping, screenshots) and loading a scene.
enum class FrameStage : uint8_t {
  BetweenFrames,
  Input,
  Physics,
  Update,
  TimedCalls,
  Animation,
  LateUpdate,
  Rendering,
  EndOfFrame,
  SceneLoad,
  Count
};
const char* frameStageName(FrameStage stage);

struct FrameWatchdogDesc {
  std::chrono::microseconds slowFrame{16000};
  std::chrono::milliseconds stall{700};
  /// At most one "frame.slow" line this often; the slow frames in between are counted
  /// into the next line.
  std::chrono::milliseconds slowLogInterval{1000};
};

class FrameWatchdog {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameWatchdog(const FrameWatchdogDesc& desc = {});
  ~FrameWatchdog();
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  /// Off until the program turns it on (the app does for every run), so tests that
  /// count allocations or log lines see none from it on a busy machine.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool enabled() const { return m_enabled; }

  /// Main thread. A frame's work starts: stage timings restart.
  void beginFrame();
  /// Main thread: the stage now running. Cheap (one clock read), never allocates.
  void enter(FrameStage stage);
  /// Main thread. The frame's work is over: logs it when it was slow, then counts the
  /// time until the next beginFrame as BetweenFrames.
  void endFrame(uint64_t frameNumber);
  FrameStage stage() const { return m_stage; }

  /// Starts (or stops) the thread that reports stalls while they last.
  void startStallWatch();
  void stopStallWatch();

  uint64_t slowFrames() const { return m_slowFrames; }
  uint64_t stalls() const { return m_stalls.load(std::memory_order_relaxed); }

 private:
  void watch();
  void closeStage(Clock::time_point now);

  FrameWatchdogDesc m_desc;
  // Main thread only.
  bool m_enabled = false;
  bool m_inFrame = false;
  FrameStage m_stage = FrameStage::BetweenFrames;
  Clock::time_point m_frameStart{};
  Clock::time_point m_stageStart{};
  std::array<Clock::duration, size_t(FrameStage::Count)> m_stageTime{};
  Clock::time_point m_lastSlowLog{};
  uint64_t m_slowFrames = 0;
  uint64_t m_slowSinceLog = 0;
  Clock::duration m_worstSinceLog{};

  // Shared with the stall thread: the stage and when it began, as one sequence count
  // so a stall is reported once.
  std::atomic<uint64_t> m_stageSeq{0};
  std::atomic<int64_t> m_stageStartNs{0};
  std::atomic<uint8_t> m_sharedStage{uint8_t(FrameStage::BetweenFrames)};
  std::atomic<uint64_t> m_stalls{0};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace engine::scene
