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
  /// @return the id to remove it with. Allocates (once per listener, not per call).
  ListenerId addListener(Listener fn) { return add(nullptr, std::move(fn)); }
  /// A listener that belongs to `owner`: dropped once the owner's object is gone,
  /// skipped while the owner is not live.
  ListenerId addListener(scene::Component& owner, Listener fn) { return add(&owner, std::move(fn)); }
  /// An operation of `owner` (`&FirstPersonController::PickUp`) as an owned listener.
  template <class T>
  ListenerId addListener(T& owner, void (T::*op)(Args...)) {
    // The owner comes from the entry at each call, so only the operation is captured:
    // small enough for std::function to keep without a heap block of its own.
    ListenerId id = add(&owner, {});
    m_entries.back()->member = [op](scene::Component& self, Args... args) { (static_cast<T&>(self).*op)(args...); };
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
      if (e.member) e.member(*e.owner.get(), args...);
      else e.fn(args...);
    }
    --m_depth;
    compactIfIdle();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener fn;
    std::function<void(scene::Component&, Args...)> member;  ///< an owner's operation
    scene::ComponentRef<scene::Component> owner;
    bool owned = false;
    bool removed = false;
  };
  ListenerId add(scene::Component* owner, Listener fn) {
    auto e = std::make_unique<Entry>();
    e->id = ++m_lastId;
    e->fn = std::move(fn);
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
    if (m_depth == 0) std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
  }
  std::vector<std::unique_ptr<Entry>> m_entries;
  ListenerId m_lastId = 0;
  int m_depth = 0;
};

}  // namespace engine::ui
