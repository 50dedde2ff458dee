// Modal panels: a window's backdrop that takes the pointer for everything drawn under
// it. Driven through pointer events as a thumb would, on the touch controls.

#include <gmock/gmock.h>

#include "tests/ui/touch_controls.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::Button;
using engine::ui::ModalPanel;
using testing::ElementsAre;

constexpr Vec2 kStickCentre{250, 830};
constexpr Vec2 kStickTop{250, 690};
constexpr Rect kWindowPx{660, 240, 600, 400};  // the window's panel, mid-screen
constexpr Rect kInsidePx{860, 500, 200, 100};  // its button
constexpr Vec2 kOnInside{960, 550};

class ModalPanelTest : public UiFixture {
 protected:
  TouchControls tc;
  GameObject* window = nullptr;
  Button* inside = nullptr;
  Events ev;
  void SetUp() override {
    build([this](World& w, GameObject& c) {
      tc = buildTouchControls(w, c);
      // The window: a modal backdrop over the whole screen with a panel and a button.
      window = &placed(w, "Window", c, {0, 0, 1920, 1080});
      window->addComponent<ModalPanel>();
      GameObject& panel = placed(w, "Panel", *window, kWindowPx);
      panel.addComponent<engine::ui::Image>();
      inside = &button(w, "Close", *window, kInsidePx);
      window->setActive(false);
    });
    tc.jump->onClick.addListener(ev.add("jump"));
    inside->onClick.addListener(ev.add("close"));
    frame();
  }
  float vertical() const { return input.standard().axis("Vertical"); }
  Vec2 jumpCentre() const {
    const Rect r = tc.jump->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

TEST_F(ModalPanelTest, NothingUnderAnOpenWindowTakesAPointerWhereverItGoesDown) {
  window->setActive(true);
  // On the stick, beside the window: the stick stays at rest.
  down(1, kStickCentre);
  move(1, kStickTop);
  EXPECT_EQ(vertical(), 0.0f);
  EXPECT_EQ(ui.pointerOwner(1), nullptr);
  up(1, kStickTop);
  // On the look area and on the jump button.
  down(2, {1500, 300});
  move(2, {1600, 250});
  EXPECT_EQ(input.standard().axis("Horizontal1"), 0.0f);
  EXPECT_EQ(input.touchPad().axis("Horizontal1"), 0.0f);
  up(2, {1600, 250});
  tap(3, jumpCentre());
  EXPECT_TRUE(ev.empty());
  // The window's own button works.
  tap(4, kOnInside);
  EXPECT_THAT(ev, ElementsAre("close"));
}

TEST_F(ModalPanelTest, AStickHeldWhenTheWindowOpensIsLetGoAndStaysLetGo) {
  down(1, kStickCentre);
  move(1, kStickTop);
  ASSERT_GT(vertical(), 0.9f);
  window->setActive(true);
  frame();
  EXPECT_EQ(vertical(), 0.0f) << "the finger under the window no longer walks";
  move(1, kStickCentre);
  move(1, kStickTop);
  EXPECT_EQ(vertical(), 0.0f);
  // Closing the window does not give the old finger back; a new press works.
  window->setActive(false);
  move(1, {250, 700});
  EXPECT_EQ(vertical(), 0.0f);
  up(1, kStickTop);
  down(2, kStickCentre);
  move(2, kStickTop);
  EXPECT_GT(vertical(), 0.9f);
}

TEST_F(ModalPanelTest, ButtonsUnderAWindowRefuseClicksAndPressesUntilItCloses) {
  window->setActive(true);
  EXPECT_FALSE(tc.jump->click());
  EXPECT_FALSE(tc.jump->press());
  EXPECT_TRUE(ui.covered(*tc.jump));
  EXPECT_TRUE(ui.covered(*tc.stick));
  EXPECT_FALSE(ui.covered(*inside));
  EXPECT_TRUE(inside->click());
  window->setActive(false);
  EXPECT_FALSE(ui.covered(*tc.jump));
  EXPECT_TRUE(tc.jump->click());
  EXPECT_THAT(ev, ElementsAre("close", "jump"));
}

TEST_F(ModalPanelTest, AButtonHeldWhenTheWindowOpensIsReleasedWithoutAClick) {
  Events held;
  tc.jump->onPress.addListener(held.add("press"));
  tc.jump->onRelease.addListener(held.add("release"));
  down(1, jumpCentre());
  window->setActive(true);
  frame();
  up(1, jumpCentre());
  EXPECT_THAT(held, ElementsAre("press", "release")) << "a held run button lets go";
  EXPECT_TRUE(ev.empty()) << "but does not click";
}

TEST_F(ModalPanelTest, WhatIsDrawnAfterTheWindowStaysInReach) {
  // A canvas that sorts above the window's canvas (the frame-time overlay, a banner).
  engine::ui::Button* above = nullptr;
  GameObject& top = world.createObject("Top");
  top.addComponent<engine::ui::Canvas>(engine::ui::CanvasDesc{.sortOrder = 5});
  above = &button(world, "Above", top, {1700, 20, 200, 100});
  above->onClick.addListener(ev.add("above"));
  // A sibling after the window in the same canvas.
  Button& later = button(world, "Later", *canvas, {20, 20, 200, 100});
  later.onClick.addListener(ev.add("later"));
  frame();
  window->setActive(true);
  tap(1, {1800, 70});
  tap(2, {120, 70});
  EXPECT_THAT(ev, ElementsAre("above", "later"));
  EXPECT_FALSE(ui.covered(*above));
  EXPECT_FALSE(ui.covered(later));
}

TEST_F(ModalPanelTest, TwoWindowsCoverInDrawingOrder) {
  GameObject& second = placed(world, "Second", *canvas, {0, 0, 1920, 1080});
  second.addComponent<ModalPanel>();
  Button& secondClose = button(world, "SecondClose", second, {100, 100, 100, 100});
  frame();
  window->setActive(true);
  EXPECT_TRUE(ui.covered(*inside)) << "the first window lies under the second";
  EXPECT_FALSE(ui.covered(secondClose));
  second.setActive(false);
  EXPECT_FALSE(ui.covered(*inside));
}

}  // namespace
}  // namespace tiptoe::test
