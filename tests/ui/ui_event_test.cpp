// Listener lists on their own: order, ids, changes during a call, nested calls.

#include "engine/ui/ui_event.h"

#include <gmock/gmock.h>

namespace {

using engine::ui::ListenerId;
using engine::ui::UiEvent;
using testing::ElementsAre;

TEST(UiEvent, CallsInOrderWithArguments) {
  UiEvent<int> ev;
  std::vector<int> seen;
  ev.addListener([&](int v) { seen.push_back(v); });
  ev.addListener([&](int v) { seen.push_back(v * 10); });
  ev.invoke(3);
  EXPECT_THAT(seen, ElementsAre(3, 30));
  EXPECT_EQ(ev.listenerCount(), 2);
}

TEST(UiEvent, IdsAreNeverReused) {
  UiEvent<> ev;
  ListenerId a = ev.addListener([] {});
  ev.removeListener(a);
  ListenerId b = ev.addListener([] {});
  EXPECT_NE(a, b);
  EXPECT_FALSE(ev.removeListener(a));
  EXPECT_NE(a, ListenerId(0));
}

TEST(UiEvent, NestedCallFromAListener) {
  UiEvent<> ev;
  int depth = 0, calls = 0;
  ListenerId self = 0;
  self = ev.addListener([&] {
    ++calls;
    if (depth++ == 0) ev.invoke();  // re-entered once
    ev.removeListener(self);
  });
  ev.addListener([&] { ++calls; });
  ev.invoke();
  // Outer call: first listener, inner call (first and second), then the removed first
  // listener is skipped nowhere (it already ran) and the second runs again.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(ev.listenerCount(), 1);
}

TEST(UiEvent, ListenersAddedDuringACallRunFromTheNextOne) {
  UiEvent<> ev;
  std::vector<int> seen;
  // Add enough listeners from inside the call to move the list's storage.
  ev.addListener([&] {
    seen.push_back(0);
    for (int i = 1; i <= 20; ++i) ev.addListener([&seen, i] { seen.push_back(i); });
    seen.push_back(-1);  // still running safely after the list grew
  });
  ev.invoke();
  EXPECT_THAT(seen, ElementsAre(0, -1));
  EXPECT_EQ(ev.listenerCount(), 21);
}

}  // namespace
