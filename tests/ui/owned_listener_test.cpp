// Listeners owned by a behaviour: the owner's end drops them, so a button that
// outlives the behaviour that listened to it never calls into freed memory (the
// sanitizer build turns such a call into a failure), and a hidden owner hears nothing
// until it is shown again.

#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::Button;

constexpr Rect kButtonPx{100, 100, 200, 100};
constexpr Vec2 kOnButton{200, 150};

/// A behaviour that listens to a button the way the game's behaviours do.
class Listener : public engine::scene::Behaviour {
 public:
  int clicks = 0, presses = 0;
  int* afterEnd = nullptr;  ///< where a call after the end would be counted
  void Click() { ++clicks; }
  void Press() { ++presses; }
  void listenTo(Button& b) {
    b.onClick.addListener(*this, &Listener::Click);
    b.onPress.addListener(*this, &Listener::Press);
    // A lambda capturing `this`, owned the same way.
    b.onClick.addListener(*this, [this] {
      if (afterEnd) ++*afterEnd;
    });
  }
};

class OwnedListenerTest : public UiFixture {
 protected:
  Button* btn = nullptr;
  Listener* owner = nullptr;
  GameObject* ownerObject = nullptr;
  void SetUp() override {
    build([this](World& w, GameObject& c) {
      btn = &button(w, "PickButton", c, kButtonPx);
      ownerObject = &w.createObject("Owner");
      owner = &ownerObject->addComponent<Listener>();
    });
    owner->listenTo(*btn);
    frame();
  }
};

TEST_F(OwnedListenerTest, ALiveOwnerHearsClicksByPointerAndByCall) {
  int calls = 0;
  owner->afterEnd = &calls;
  tap(1, kOnButton);
  ASSERT_TRUE(btn->click());
  EXPECT_EQ(owner->presses, 1);
  EXPECT_EQ(owner->clicks, 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(btn->onClick.listenerCount(), 2);
}

TEST_F(OwnedListenerTest, AnOwnerDestroyedBeforeItsButtonIsClickedIsNeverCalled) {
  int callsAfterEnd = 0;
  owner->afterEnd = &callsAfterEnd;
  world.destroy(*ownerObject);
  frame();  // destruction happens at the end of the frame
  ASSERT_EQ(world.find("Owner"), nullptr);
  owner = nullptr;

  tap(1, kOnButton);
  EXPECT_TRUE(btn->click()) << "the button itself still works";
  EXPECT_EQ(callsAfterEnd, 0);
  EXPECT_EQ(btn->onClick.listenerCount(), 0) << "the gone owner's listeners are dropped";
  EXPECT_EQ(btn->onPress.listenerCount(), 0);
}

TEST_F(OwnedListenerTest, ListenersOfOthersStayWhenOneOwnerGoes) {
  Events ev;
  btn->onClick.addListener(ev.add("free"));
  auto& second = world.createObject("Second").addComponent<Listener>();
  second.listenTo(*btn);
  world.destroy(*ownerObject);
  frame();
  ASSERT_TRUE(btn->click());
  EXPECT_EQ(ev.size(), 1u);
  EXPECT_EQ(second.clicks, 1);
  EXPECT_EQ(btn->onClick.listenerCount(), 3);  // "free" and the second owner's two
}

TEST_F(OwnedListenerTest, AHiddenOwnerHearsNothingAndHearsAgainOnceShown) {
  ownerObject->setActive(false);
  ASSERT_TRUE(btn->click());
  tap(1, kOnButton);
  EXPECT_EQ(owner->clicks, 0);
  EXPECT_EQ(owner->presses, 0);
  EXPECT_EQ(btn->onClick.listenerCount(), 2) << "hidden is not gone: the listeners stay";

  ownerObject->setActive(true);
  ASSERT_TRUE(btn->click());
  EXPECT_EQ(owner->clicks, 1);

  owner->setEnabled(false);
  ASSERT_TRUE(btn->click());
  EXPECT_EQ(owner->clicks, 1) << "a disabled owner is skipped too";
}

TEST_F(OwnedListenerTest, AnOwnerThatDestroysItselfInItsClickIsNotCalledAgain) {
  int calls = 0;
  owner->afterEnd = &calls;
  btn->onClick.addListener(*owner, [this] { world.destroy(owner->gameObject()); });
  ASSERT_TRUE(btn->click());
  EXPECT_EQ(owner->clicks, 1);
  frame();
  ASSERT_TRUE(btn->click());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(btn->onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace tiptoe::test
