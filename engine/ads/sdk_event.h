#pragma once
// A notification of an SDK that handlers subscribe to and unsubscribe from.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

/// Names one subscription; 0 is never given out.
using SubscriptionId = uint32_t;

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId subscribe(Handler handler) {
    m_handlers.push_back({++m_lastId, std::move(handler)});
    return m_lastId;
  }
  void unsubscribe(SubscriptionId id) {
    for (auto& h : m_handlers)
      if (h.id == id) h.handler = nullptr;
  }
  int subscriberCount() const {
    int n = 0;
    for (auto& h : m_handlers) n += h.handler ? 1 : 0;
    return n;
  }
  /// Calls the handlers present when the call began; one unsubscribed meanwhile is skipped.
  void raise(Args... args) {
    const size_t count = m_handlers.size();
    for (size_t i = 0; i < count; ++i) {
      Handler h = m_handlers[i].handler;  // a copy: the handler may unsubscribe itself
      if (h) h(args...);
    }
  }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };
  std::vector<Entry> m_handlers;
  SubscriptionId m_lastId = 0;
};

}  // namespace engine::ads
