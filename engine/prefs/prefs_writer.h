#pragma once
// Internal to engine/prefs: the thread that saves the preferences file.
//
// The main thread hands each changed value over under a mutex held for a map update
// (no allocation once the key is known, no disk I/O, a wake-up only for the first change
// of a burst). The writer waits `writeDelay` after that first change so a slider that
// writes every frame costs one file write per delay, copies the values under the mutex,
// and does all formatting and disk work without it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/prefs_value.h"

namespace engine::prefs::detail {

struct PrefsWriterSetup {
  std::string folder;
  std::string path;
  ValueMap initial;
  /// The file text that `initial` formats to when the file on disk already holds it;
  /// empty when nothing has been saved yet.
  std::string textOnDisk;
  std::chrono::milliseconds writeDelay{50};
  std::chrono::milliseconds retryInterval{3000};
  /// Save `initial` soon even before any change (the loaded file was damaged).
  bool saveSoon = false;
  /// The damaged file is still at `path`: rename it aside before replacing it.
  bool setAsidePending = false;
  /// Where each save moves the file it replaces (the last good copy); empty: nowhere.
  std::string lastGoodPath;
  /// The file now at `path` is good (read clean, or none): the next save may keep it.
  bool currentGood = true;
};

class PrefsWriter {
 public:
  explicit PrefsWriter(PrefsWriterSetup setup);
  /// Makes one last attempt at saving what is pending, then stops the thread.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  /// Main thread: a value changed.
  void handOver(const std::string& key, StoredValue value);
  /// Main thread: asks for an immediate attempt at saving everything handed over so far
  /// and waits for it. @return true when all of it is on disk.
  bool flush();

  uint64_t fileWrites() const { return m_fileWrites.load(std::memory_order_acquire); }
  bool isFailing() const { return m_failing.load(std::memory_order_acquire); }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void run();
  void attempt(std::unique_lock<std::mutex>& lock);
  bool saveSnapshot(int& error, const char*& step, bool& wrote);

  // Shared with the main thread, under m_mutex.
  std::mutex m_mutex;
  std::condition_variable m_wake;  // the writer waits on it
  std::condition_variable m_done;  // flush() waits on it
  ValueMap m_mirror;
  uint64_t m_changeSeq = 0;   // changes handed over so far
  uint64_t m_attemptSeq = 0;  // changes covered by the last attempt
  uint64_t m_savedSeq = 0;    // changes known to be on disk
  uint64_t m_attemptsDone = 0;
  bool m_wakePending = false;  // a change arrived since the last snapshot
  bool m_flushWanted = false;
  bool m_stop = false;
  TimePoint m_firstChange{};
  TimePoint m_lastAttempt{};

  // The writer thread's own.
  const std::string m_folder;
  const std::string m_path;
  const std::chrono::milliseconds m_writeDelay;
  const std::chrono::milliseconds m_retryInterval;
  ValueMap m_snapshot;
  std::string m_text;
  std::string m_onDisk;
  bool m_setAsidePending = false;
  const std::string m_lastGoodPath;
  bool m_currentGood = true;

  std::atomic<uint64_t> m_fileWrites{0};
  std::atomic<bool> m_failing{false};
  std::thread m_thread;
};

}  // namespace engine::prefs::detail
