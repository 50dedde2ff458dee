#include "engine/prefs/prefs_writer.h"

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/prefs_file.h"

namespace engine::prefs::detail {

PrefsWriter::PrefsWriter(PrefsWriterSetup setup)
    : m_mirror(std::move(setup.initial)),
      m_folder(std::move(setup.folder)),
      m_path(std::move(setup.path)),
      m_writeDelay(setup.writeDelay),
      m_retryInterval(setup.retryInterval),
      m_onDisk(std::move(setup.textOnDisk)),
      m_setAsidePending(setup.setAsidePending),
      m_lastGoodPath(std::move(setup.lastGoodPath)),
      m_currentGood(setup.currentGood) {
  if (setup.saveSoon) {
    m_changeSeq = 1;
    m_firstChange = std::chrono::steady_clock::now();
  }
  m_thread = std::thread([this] { run(); });
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void PrefsWriter::handOver(const std::string& key, StoredValue value) {
  bool wake = false;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_mirror.find(key);
    if (it == m_mirror.end())
      m_mirror.emplace(key, value);
    else
      it->second = value;
    ++m_changeSeq;
    if (!m_wakePending) {
      m_wakePending = true;
      m_firstChange = std::chrono::steady_clock::now();
      wake = true;
    }
  }
  if (wake) m_wake.notify_one();
}

bool PrefsWriter::flush() {
  std::unique_lock lock(m_mutex);
  const uint64_t target = m_changeSeq;
  if (m_savedSeq >= target) return true;
  const uint64_t attemptsBefore = m_attemptsDone;
  m_flushWanted = true;
  m_wake.notify_one();
  m_done.wait(lock, [&] {
    return m_savedSeq >= target || (m_attemptsDone > attemptsBefore && m_attemptSeq >= target);
  });
  return m_savedSeq >= target;
}

void PrefsWriter::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    if (m_stop) {
      // Quitting: one last attempt at what is still owed.
      if (m_changeSeq > m_savedSeq) attempt(lock);
      return;
    }
    if (m_changeSeq > m_attemptSeq) {
      // New changes: let the burst settle, unless someone is waiting for the file.
      m_wake.wait_until(lock, m_firstChange + m_writeDelay, [&] { return m_stop || m_flushWanted; });
      if (!m_stop) attempt(lock);
      continue;
    }
    if (m_changeSeq > m_savedSeq) {
      // Saving failed and nothing new came in: try again now and then.
      bool woken = m_wake.wait_until(lock, m_lastAttempt + m_retryInterval,
                                     [&] { return m_stop || m_flushWanted || m_changeSeq > m_attemptSeq; });
      if (!woken || (m_flushWanted && !m_stop)) attempt(lock);
      continue;
    }
    m_flushWanted = false;
    m_wake.wait(lock, [&] { return m_stop || m_flushWanted || m_changeSeq > m_attemptSeq; });
  }
}

void PrefsWriter::attempt(std::unique_lock<std::mutex>& lock) {
  m_flushWanted = false;
  m_wakePending = false;
  const uint64_t seq = m_changeSeq;
  m_snapshot = m_mirror;
  lock.unlock();

  int error = 0;
  const char* step = "";
  bool wrote = false;
  const bool ok = saveSnapshot(error, step, wrote);
  const bool wasFailing = m_failing.load(std::memory_order_relaxed);
  // One line when saving starts failing and one when it works again, never one per try.
  if (!ok && !wasFailing)
    core::logError("prefs.write_failed",
                   "cannot save preferences to %s (%s: %s); keeping them in memory and trying again",
                   m_path.c_str(), step, std::strerror(error));
  if (ok && wasFailing)
    core::logInfo("prefs.write_recovered", "preferences saved to %s again", m_path.c_str());

  lock.lock();
  m_failing.store(!ok, std::memory_order_release);  // after the log line: a reader sees both
  if (wrote) m_fileWrites.fetch_add(1, std::memory_order_release);
  m_attemptSeq = seq;
  if (ok) m_savedSeq = seq;
  ++m_attemptsDone;
  m_lastAttempt = std::chrono::steady_clock::now();
  m_done.notify_all();
}

bool PrefsWriter::saveSnapshot(int& error, const char*& step, bool& wrote) {
  formatPrefsText(m_snapshot, m_text);
  // The same bytes as the file already holds (a value changed and changed back): nothing to do.
  if (m_text == m_onDisk && !m_setAsidePending) return true;

  if (m_setAsidePending) {
    int setAsideError = 0;
    if (setAside(m_path, setAsideError).empty() && setAsideError != ENOENT) {
      error = setAsideError;
      step = "keep the damaged file aside";
      return false;
    }
    m_setAsidePending = false;
  }
  // Only a file known to be good becomes the last good copy: never a damaged one.
  IoResult result = replaceFileAtomically(m_folder, m_path, m_text, m_currentGood ? m_lastGoodPath : std::string());
  if (!result.ok) {
    error = result.error;
    step = result.step;
    return false;
  }
  m_currentGood = true;
  m_onDisk = m_text;
  wrote = true;
  return true;
}

}  // namespace engine::prefs::detail
