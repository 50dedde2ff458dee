// Buttons: run-time listeners, interactable and hidden buttons, hold buttons, what
// counts as a click, and clicking by object name for scripts.

#include <gmock/gmock.h>

#include "tests/support/log_capture.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::Button;
using engine::ui::ListenerId;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect kButtonPx{100, 100, 200, 100};
constexpr Vec2 kOnButton{200, 150};
constexpr Vec2 kOffButton{900, 600};

class ButtonTest : public UiFixture {
 protected:
  Button* btn = nullptr;
  void SetUp() override {
    build([this](World& w, GameObject& c) { btn = &button(w, "PickButton", c, kButtonPx); });
  }
};

TEST_F(ButtonTest, ClickReachesListenersAddedAtRunTimeAndNotRemovedOnes) {
  Events ev;
  ListenerId a = btn->onClick.addListener(ev.add("a"));
  btn->onClick.addListener(ev.add("b"));
  EXPECT_TRUE(btn->onClick.removeListener(a));
  EXPECT_FALSE(btn->onClick.removeListener(a));
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("b"));

  ev.clear();
  btn->onClick.addListener(ev.add("c"));
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("b", "c"));

  ev.clear();
  btn->onClick.removeAllListeners();
  tap(1, kOnButton);
  EXPECT_THAT(ev, IsEmpty());
}

TEST_F(ButtonTest, ListenersChangedFromInsideAClick) {
  Events ev;
  ListenerId second = 0;
  ListenerId first = 0;
  // The first listener takes itself and the second one off and puts a new one on,
  // as the pick-up does with its button.
  first = btn->onClick.addListener([&] {
    ev.push_back("first");
    btn->onClick.removeListener(first);
    btn->onClick.removeListener(second);
    btn->onClick.addListener(ev.add("added"));
  });
  second = btn->onClick.addListener(ev.add("second"));
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("first"));  // removed ones stop at once; added ones wait
  ev.clear();
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("added"));
}

TEST_F(ButtonTest, RemovingAllAndHidingFromInsideAClick) {
  Events ev;
  btn->onClick.addListener([&] {
    ev.push_back("pick");
    btn->onClick.removeAllListeners();
    btn->gameObject().setActive(false);
  });
  btn->onClick.addListener(ev.add("later"));
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("pick"));
  EXPECT_EQ(btn->onClick.listenerCount(), 0);
  btn->gameObject().setActive(true);
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("pick"));
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresClicksAndPresses) {
  Events ev;
  btn->onClick.addListener(ev.add("click"));
  btn->onPress.addListener(ev.add("press"));
  btn->setInteractable(false);
  tap(1, kOnButton);
  EXPECT_FALSE(btn->click());
  EXPECT_FALSE(btn->press());
  EXPECT_THAT(ev, IsEmpty());
  btn->setInteractable(true);
  EXPECT_TRUE(btn->click());
  EXPECT_THAT(ev, ElementsAre("click"));
}

TEST_F(ButtonTest, HiddenButtonIgnoresPointersAndProgrammaticClicks) {
  Events ev;
  btn->onClick.addListener(ev.add("click"));
  btn->gameObject().setActive(false);
  tap(1, kOnButton);
  EXPECT_FALSE(btn->click());
  canvas->setActive(false);  // hidden through a parent as well
  btn->gameObject().setActive(true);
  tap(1, kOnButton);
  EXPECT_THAT(ev, IsEmpty());
  canvas->setActive(true);
  tap(1, kOnButton);
  EXPECT_THAT(ev, ElementsAre("click"));
}

TEST_F(ButtonTest, HidingAPressedButtonCancelsThePress) {
  Events ev;
  btn->onClick.addListener(ev.add("click"));
  btn->onRelease.addListener(ev.add("release"));
  down(1, kOnButton);
  EXPECT_TRUE(btn->isPressed());
  btn->gameObject().setActive(false);
  EXPECT_FALSE(btn->isPressed());
  btn->gameObject().setActive(true);
  up(1, kOnButton);
  EXPECT_THAT(ev, IsEmpty());
}

TEST_F(ButtonTest, HoldButtonGetsPressThenReleaseThenClick) {
  Events ev;
  btn->onPress.addListener(ev.add("press"));
  btn->onRelease.addListener(ev.add("release"));
  btn->onClick.addListener(ev.add("click"));
  down(1, kOnButton);
  frame();
  frame();
  EXPECT_TRUE(btn->isPressed());
  EXPECT_THAT(ev, ElementsAre("press"));
  up(1, kOnButton);
  EXPECT_FALSE(btn->isPressed());
  EXPECT_THAT(ev, ElementsAre("press", "release", "click"));
}

TEST_F(ButtonTest, PressThatSlidesOffAndReleasesElsewhereIsNotAClick) {
  Events ev;
  btn->onPress.addListener(ev.add("press"));
  btn->onRelease.addListener(ev.add("release"));
  btn->onClick.addListener(ev.add("click"));
  down(3, kOnButton);
  move(3, kOffButton);
  up(3, kOffButton);
  EXPECT_THAT(ev, ElementsAre("press", "release"));

  // Sliding off and back on before letting go is still a click.
  ev.clear();
  down(3, kOnButton);
  move(3, kOffButton);
  move(3, kOnButton + Vec2(10, 0));
  up(3, kOnButton + Vec2(10, 0));
  EXPECT_THAT(ev, ElementsAre("press", "release", "click"));
}

TEST_F(ButtonTest, PressOffTheButtonThatSlidesOnIsNotAPressOrClick) {
  Events ev;
  btn->onPress.addListener(ev.add("press"));
  btn->onClick.addListener(ev.add("click"));
  down(1, kOffButton);
  move(1, kOnButton);
  up(1, kOnButton);
  EXPECT_THAT(ev, IsEmpty());
}

TEST_F(ButtonTest, DownAndUpWithinOneFrameIsAClick) {
  Events ev;
  btn->onClick.addListener(ev.add("click"));
  input.pointerDown(0, kOnButton);
  input.pointerUp(0, kOnButton);
  frame();
  EXPECT_THAT(ev, ElementsAre("click"));
}

TEST_F(ButtonTest, LostPointerReleasesWithoutClick) {
  Events ev;
  btn->onRelease.addListener(ev.add("release"));
  btn->onClick.addListener(ev.add("click"));
  down(1, kOnButton);
  input.reset();  // focus lost: every pointer is gone
  frame();
  EXPECT_THAT(ev, ElementsAre("release"));
  EXPECT_FALSE(btn->isPressed());
}

// A button in front takes the pointer; a release over the front button is no click of
// the one behind; a plain image in front blocks the button behind.
TEST_F(UiFixture, FrontMostTargetTakesThePointer) {
  Button *back = nullptr, *front = nullptr;
  GameObject* cover = nullptr;
  build([&](World& w, GameObject& c) {
    back = &button(w, "Back", c, {0, 0, 400, 400});
    front = &button(w, "Front", c, {200, 200, 400, 400});
    cover = &placed(w, "Cover", c, {0, 300, 150, 50});
    cover->addComponent<engine::ui::Image>();
  });
  Events ev;
  back->onClick.addListener(ev.add("back"));
  front->onClick.addListener(ev.add("front"));
  tap(1, {300, 300});  // both contain it; Front is drawn later
  tap(1, {100, 100});
  EXPECT_THAT(ev, ElementsAre("front", "back"));

  ev.clear();
  down(1, {100, 100});
  up(1, {300, 300});  // inside Back's rectangle, but over Front
  EXPECT_THAT(ev, IsEmpty());

  front->gameObject().setActive(false);  // now Back is reachable there
  tap(1, {300, 300});
  EXPECT_THAT(ev, ElementsAre("back"));
  EXPECT_EQ(ui.pointerTarget({300, 300}), back);
  EXPECT_EQ(ui.pointerTarget({50, 320}), nullptr);  // the cover image blocks Back, and handles nothing
}

// Pointers that go down on an image child of a button reach the button.
TEST_F(UiFixture, ImageChildOfAButtonPassesThePointerUp) {
  Button* parent = nullptr;
  build([&](World& w, GameObject& c) {
    parent = &button(w, "Door", c, {0, 0, 400, 400});
    GameObject& icon = w.createObject("Icon", &parent->gameObject().transform());
    icon.addComponent<engine::ui::UiRect>(
        engine::ui::UiRectDesc{.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {0, 0}});
    icon.addComponent<engine::ui::Image>();
  });
  Events ev;
  parent->onClick.addListener(ev.add("door"));
  tap(1, {60, 60});
  EXPECT_THAT(ev, ElementsAre("door"));
}

TEST_F(ButtonTest, ClickByNameForScripts) {
  Events ev;
  btn->onClick.addListener(ev.add("click"));
  btn->onPress.addListener(ev.add("press"));
  btn->onRelease.addListener(ev.add("release"));
  EXPECT_TRUE(ui.clickByName("PickButton"));
  EXPECT_THAT(ev, ElementsAre("click"));

  ev.clear();
  EXPECT_TRUE(ui.pressByName("PickButton"));
  EXPECT_TRUE(btn->isPressed());
  EXPECT_FALSE(ui.pressByName("PickButton"));  // already held
  EXPECT_TRUE(ui.releaseByName("PickButton"));
  EXPECT_THAT(ev, ElementsAre("press", "release", "click"));

  ev.clear();
  EXPECT_FALSE(ui.clickByName("NoSuchButton"));
  EXPECT_FALSE(ui.releaseByName("PickButton"));  // not held
  btn->setInteractable(false);
  EXPECT_FALSE(ui.clickByName("PickButton"));
  btn->setInteractable(true);
  btn->gameObject().setActive(false);
  EXPECT_FALSE(ui.clickByName("PickButton"));
  EXPECT_THAT(ev, IsEmpty());
  int warnings = 0;
  for (const LogLine& l : capturedLog()) warnings += l.id == "ui.no_button" ? 1 : 0;
  EXPECT_EQ(warnings, 5);  // the second press above logs too
}

// Two objects share a name; the script reaches the one that can be clicked.
TEST_F(UiFixture, ClickByNameSkipsHiddenNamesakes) {
  Button *hidden = nullptr, *shown = nullptr;
  build([&](World& w, GameObject& c) {
    hidden = &button(w, "Close", c, {0, 0, 100, 100});
    shown = &button(w, "Close", c, {200, 0, 100, 100});
  });
  hidden->gameObject().setActive(false);
  Events ev;
  hidden->onClick.addListener(ev.add("hidden"));
  shown->onClick.addListener(ev.add("shown"));
  EXPECT_TRUE(ui.clickByName("Close"));
  EXPECT_THAT(ev, ElementsAre("shown"));
  EXPECT_EQ(ui.findButton("Close"), shown);
}

}  // namespace
}  // namespace tiptoe::test
