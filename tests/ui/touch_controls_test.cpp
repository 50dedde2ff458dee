// The touch control schemes' parts: the on-screen stick, the swipe look area, and
// several fingers at once.

#include "tests/ui/touch_controls.h"

#include <gmock/gmock.h>

#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using testing::ElementsAre;

// At 1920x1080 the canvas scale is 1: the stick covers x 100..400, y 680..980
// (centre 250, 830, range 150 pixels); the look area x 960..1920; the jump button
// x 1600..1800, y 700..900.
constexpr Vec2 kStickCentre{250, 830};
constexpr float kRange = 150;
constexpr Vec2 kOnLook{1200, 400};
constexpr Vec2 kOnJump{1700, 800};

class TouchControlsTest : public UiFixture {
 protected:
  TouchControls tc;
  void SetUp() override {
    build([this](World& w, GameObject& c) { tc = buildTouchControls(w, c); });
  }
  float axis(const char* name) const { return input.standard().axis(name); }
  float look(const char* name) const { return input.touchPad().axis(name); }
};

TEST_F(TouchControlsTest, StickWritesNormalizedAxesAndReturnsToZero) {
  down(1, kStickCentre);
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(axis("Vertical"), 0);
  move(1, kStickCentre + Vec2(kRange, 0));
  EXPECT_FLOAT_EQ(axis("Horizontal"), 1);
  move(1, kStickCentre + Vec2(0, -kRange / 2));  // up on screen is forward
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(axis("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(tc.knob->anchoredPosition().y, 75);
  move(1, kStickCentre + Vec2(-3 * kRange, 3 * kRange));  // far outside: length 1
  EXPECT_NEAR(axis("Horizontal"), -0.70710678f, 1e-5f);
  EXPECT_NEAR(axis("Vertical"), -0.70710678f, 1e-5f);
  frame();  // held still: the stick keeps its value
  EXPECT_NEAR(axis("Vertical"), -0.70710678f, 1e-5f);
  up(1, kStickCentre + Vec2(-3 * kRange, 3 * kRange));
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(axis("Vertical"), 0);
  EXPECT_FLOAT_EQ(tc.knob->anchoredPosition().x, 0);
}

TEST_F(TouchControlsTest, MouseAsPointerZeroDrivesTheStick) {
  down(0, kStickCentre);
  move(0, kStickCentre + Vec2(kRange / 2, 0));
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0.5f);
  up(0, kStickCentre);
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
}

TEST_F(TouchControlsTest, HidingTheHeldStickStopsThePlayer) {
  down(1, kStickCentre);
  move(1, kStickCentre + Vec2(kRange, 0));
  tc.stick->gameObject().setActive(false);
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
  move(1, kStickCentre + Vec2(0, kRange));
  EXPECT_FLOAT_EQ(axis("Vertical"), 0);
  up(1, kStickCentre);
}

TEST_F(TouchControlsTest, LookAreaWritesDeltasAndZeroWhenStillOrUp) {
  down(2, kOnLook);
  EXPECT_FLOAT_EQ(look("Horizontal1"), 0);
  move(2, kOnLook + Vec2(10, -6));          // right and up
  EXPECT_FLOAT_EQ(look("Horizontal1"), 5);  // sensitivity 0.5
  EXPECT_FLOAT_EQ(look("Vertical1"), 3);
  frame();  // still
  EXPECT_FLOAT_EQ(look("Horizontal1"), 0);
  EXPECT_FLOAT_EQ(look("Vertical1"), 0);
  input.pointerMove(2, kOnLook + Vec2(20, -6));
  input.pointerMove(2, kOnLook + Vec2(30, -6));  // two events in one frame add up
  frame();
  EXPECT_FLOAT_EQ(look("Horizontal1"), 10);
  input.pointerUp(2, kOnLook + Vec2(40, -6));
  frame();
  EXPECT_FLOAT_EQ(look("Horizontal1"), 0);
  // The joystick scheme's source is left alone.
  EXPECT_FLOAT_EQ(axis("Horizontal1"), 0);
}

TEST_F(TouchControlsTest, FingerThatStartsElsewhereDoesNotLook) {
  down(2, {300, 200});  // left half, no control there
  move(2, kOnLook);
  move(2, kOnLook + Vec2(50, 0));
  EXPECT_FLOAT_EQ(look("Horizontal1"), 0);
  up(2, kOnLook);
}

TEST_F(TouchControlsTest, LookStickOfTheJoystickSchemeWritesTheStandardLookAxes) {
  GameObject& o = world.createObject("LookStick", &canvas->transform());
  o.addComponent<engine::ui::UiRect>(engine::ui::UiRectDesc{.anchorMin = {1, 0},
                                                            .anchorMax = {1, 0},
                                                            .pivot = {1, 0},
                                                            .anchoredPosition = {-100, 500},
                                                            .sizeDelta = {300, 300}});
  o.addComponent<engine::ui::Joystick>(
      engine::ui::JoystickDesc{.horizontalAxis = "Horizontal1", .verticalAxis = "Vertical1"});
  frame();
  const Vec2 centre{1920 - 100 - 150, 1080 - 500 - 150};
  down(4, centre);
  move(4, centre + Vec2(-75, 0));
  EXPECT_FLOAT_EQ(axis("Horizontal1"), -0.5f);
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(look("Horizontal1"), 0);
}

TEST_F(TouchControlsTest, StickAndButtonWithTwoFingersAtOnce) {
  Events ev;
  tc.jump->onClick.addListener(ev.add("jump"));
  down(1, kStickCentre);
  move(1, kStickCentre + Vec2(0, -kRange));
  down(2, kOnJump);
  move(1, kStickCentre + Vec2(kRange, 0));  // the stick moves while the button is held
  EXPECT_FLOAT_EQ(axis("Horizontal"), 1);
  EXPECT_TRUE(tc.jump->isPressed());
  up(2, kOnJump);
  EXPECT_THAT(ev, ElementsAre("jump"));
  EXPECT_FLOAT_EQ(axis("Horizontal"), 1);  // still held by the first finger

  // The second finger sliding over the stick does not take it over.
  down(2, kOnJump);
  move(2, kStickCentre + Vec2(-kRange, 0));
  EXPECT_FLOAT_EQ(axis("Horizontal"), 1);
  EXPECT_EQ(ui.pointerOwner(2), tc.jump);
  up(2, kStickCentre);
  EXPECT_THAT(ev, ElementsAre("jump"));  // released off the button: no click
  up(1, kStickCentre);
  EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
}

TEST_F(TouchControlsTest, StickLookAreaAndButtonWithThreeFingers) {
  Events ev;
  tc.jump->onClick.addListener(ev.add("jump"));
  input.pointerDown(1, kStickCentre);
  input.pointerDown(2, kOnLook);
  input.pointerDown(3, kOnJump);
  frame();
  EXPECT_EQ(ui.pointerOwner(1), tc.stick);
  EXPECT_EQ(ui.pointerOwner(2), tc.look);
  EXPECT_EQ(ui.pointerOwner(3), tc.jump);
  input.pointerMove(1, kStickCentre + Vec2(0, -kRange));
  input.pointerMove(2, kOnLook + Vec2(-8, 4));
  input.pointerUp(3, kOnJump);
  frame();
  EXPECT_FLOAT_EQ(axis("Vertical"), 1);
  EXPECT_FLOAT_EQ(look("Horizontal1"), -4);
  EXPECT_FLOAT_EQ(look("Vertical1"), -2);
  EXPECT_THAT(ev, ElementsAre("jump"));
  // A second finger on the look area does not look while the first one is down.
  down(5, kOnLook + Vec2(100, 0));
  move(5, kOnLook + Vec2(200, 0));
  EXPECT_FLOAT_EQ(look("Horizontal1"), 0);
}

}  // namespace
}  // namespace tiptoe::test
