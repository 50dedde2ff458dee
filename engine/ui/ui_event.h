#pragma once
// A list of listeners that a widget calls (a button's click, a slider's new value).
// Listeners can be added and removed at any time, also from inside a call of the
// same event: one added during a call first runs on the next call; one removed
// during a call does not run again, not even later in that same call.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

/// Names one listener of one event; 0 is never given out.
using ListenerId = uint32_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  /// @return the id to remove it with. Allocates the first time an event holds that
  /// many listeners (and for a listener too big to keep in place); a removed
  /// listener's place is used again.
  ListenerId addListener(Listener fn) {
    std::unique_ptr<Entry> e;
    if (m_spare.empty()) {
      e = std::make_unique<Entry>();
    } else {
      e = std::move(m_spare.back());
      m_spare.pop_back();
      e->removed = false;
    }
    e->id = ++m_lastId;
    e->fn = std::move(fn);
    m_entries.push_back(std::move(e));
    return m_lastId;
  }
  /// @return false when no listener has that id (already removed, or never added).
  bool removeListener(ListenerId id) {
    for (auto& e : m_entries) {
      if (e->id == id && !e->removed) {
        e->removed = true;
        compactIfIdle();
        return true;
      }
    }
    return false;
  }
  void removeAllListeners() {
    for (auto& e : m_entries) e->removed = true;
    compactIfIdle();
  }
  /// Listeners that will run on the next call.
  int listenerCount() const {
    int n = 0;
    for (auto& e : m_entries) n += e->removed ? 0 : 1;
    return n;
  }

  /// Calls every listener present when the call began, in the order they were added.
  void invoke(Args... args) {
    ++m_depth;
    // Entries are held by pointer so a listener that adds another (which may grow
    // the vector) keeps running from a stable address.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = *m_entries[i];
      if (!e.removed) e.fn(args...);
    }
    --m_depth;
    compactIfIdle();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener fn;
    bool removed = false;
  };
  void compactIfIdle() {
    if (m_depth != 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i]->removed) {
        m_entries[i]->fn = nullptr;  // lets go of what it captured
        m_spare.push_back(std::move(m_entries[i]));
      } else {
        if (kept != i) m_entries[kept] = std::move(m_entries[i]);
        ++kept;
      }
    }
    m_entries.resize(kept);
  }
  std::vector<std::unique_ptr<Entry>> m_entries;
  std::vector<std::unique_ptr<Entry>> m_spare;  ///< removed entries, kept for the next add
  ListenerId m_lastId = 0;
  int m_depth = 0;
};

}  // namespace engine::ui
