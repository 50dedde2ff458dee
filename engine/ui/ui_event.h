#pragma once
// A list of listeners that a widget calls (a button's click, a slider's new value).
// Listeners can be added and removed at any time, also from inside a call of the
// same event: one added during a call first runs on the next call; one removed
// during a call does not run again, not even later in that same call.
//
// A listener that reaches into a behaviour (or any component) is added with that
// component as its owner. The owner's end drops the listener: once the owner's
// object is destroyed the listener is never called again, and it is freed at the
// next call or count. While the owner is not live (hidden or disabled) its listeners
// are skipped, as its frame steps are; they run again once it is shown. Listeners
// without an owner capture nothing that can go before the widget (a test's locals,
// the world).

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_ref.h"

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

  /// A listener that needs nothing to outlive the widget.
  /// @return the id to remove it with. Allocates the first time an event holds that
  /// many listeners (and for a listener too big to keep in place); a removed
  /// listener's place is used again.
  ListenerId addListener(Listener fn) { return add(nullptr, std::move(fn)); }
  /// A listener that belongs to `owner`: dropped once the owner's object is gone,
  /// skipped while the owner is not live.
  ListenerId addListener(scene::Component& owner, Listener fn) { return add(&owner, std::move(fn)); }
  /// An operation of `owner` (`&FirstPersonController::PickUp`) as an owned listener.
  /// Kept in the entry itself rather than in a std::function, whose in-place room is
  /// too small for an object and a member pointer: adding one allocates nothing once
  /// a removed entry can be reused (the aim buttons add theirs while the player plays).
  template <class T>
  ListenerId addListener(T& owner, void (T::*op)(Args...)) {
    using Op = void (T::*)(Args...);
    static_assert(sizeof(Op) <= sizeof(Entry::op), "a member pointer this large does not fit");
    const ListenerId id = add(&owner, nullptr);
    Entry& e = *m_entries.back();
    std::memcpy(e.op, &op, sizeof op);
    e.self = &owner;  // only called while the owner's object exists
    e.call = [](Entry& entry, Args... args) {
      Op member;
      std::memcpy(&member, entry.op, sizeof member);
      (static_cast<T*>(entry.self)->*member)(args...);
    };
    return id;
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
  /// Listeners that will run on the next call (those of a gone owner do not count).
  int listenerCount() {
    int n = 0;
    for (auto& e : m_entries) n += dropIfOwnerGone(*e) ? 0 : 1;
    compactIfIdle();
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
      if (dropIfOwnerGone(e)) continue;
      if (e.owned && !e.owner.get()->isActiveAndEnabled()) continue;
      if (e.call) e.call(e, args...);
      else e.fn(args...);
    }
    --m_depth;
    compactIfIdle();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener fn;
    // An owner's operation (see addListener(T&, op)): called through `call` instead of `fn`.
    void (*call)(Entry&, Args...) = nullptr;
    void* self = nullptr;
    alignas(void*) unsigned char op[2 * sizeof(void*)] = {};
    scene::ComponentRef<scene::Component> owner;
    bool owned = false;
    bool removed = false;
  };
  ListenerId add(scene::Component* owner, Listener fn) {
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
    e->call = nullptr;
    e->self = nullptr;
    e->owner = owner;
    e->owned = owner != nullptr;
    m_entries.push_back(std::move(e));
    return m_lastId;
  }
  /// @return true when the entry is removed (now or before).
  static bool dropIfOwnerGone(Entry& e) {
    if (!e.removed && e.owned && !e.owner.get()) e.removed = true;
    return e.removed;
  }
  void compactIfIdle() {
    if (m_depth != 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i]->removed) {
        m_entries[i]->fn = nullptr;  // lets go of what it captured
        m_entries[i]->owner.reset();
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
