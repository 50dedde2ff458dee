// Layout: anchors, pivots and the canvas scale give the expected pixel rectangles
// on different screens.

#include <gmock/gmock.h>

#include "tests/ui/touch_controls.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::CanvasDesc;
using engine::ui::UiRect;
using engine::ui::UiRectDesc;

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct ScreenCase {
  Vec2 screen;
  float match;
  float scale;
  Rect stick;
  Rect look;
};

class ControlsLayout : public UiFixture, public testing::WithParamInterface<ScreenCase> {
 protected:
  ControlsLayout() : UiFixture(GetParam().screen) {}
};

TEST_P(ControlsLayout, StickBottomLeftAndLookAreaOnTheRightHalf) {
  const ScreenCase& c = GetParam();
  TouchControls tc;
  build([&](World& w, GameObject& cv) { tc = buildTouchControls(w, cv); },
        CanvasDesc{.referenceResolution = {1920, 1080}, .matchWidthOrHeight = c.match});
  frame();
  EXPECT_NEAR(tc.stick->uiRect()->canvasScale(), c.scale, 1e-4f);
  expectRect(tc.stick->screenRect(), c.stick);
  expectRect(tc.look->screenRect(), c.look);
  // Computing on demand gives the same as the frame's pass.
  expectRect(tc.stick->uiRect()->computeScreenRect(), c.stick);
  expectRect(tc.look->uiRect()->computeScreenRect(), c.look);
  // The knob sits at the stick's centre.
  const Rect k = tc.knob->screenRect();
  EXPECT_NEAR(k.x + k.width / 2, c.stick.x + c.stick.width / 2, 0.01f);
  EXPECT_NEAR(k.y + k.height / 2, c.stick.y + c.stick.height / 2, 0.01f);

  // The stick's travel scales with it: a quarter of its width is half deflection.
  const Vec2 centre{c.stick.x + c.stick.width / 2, c.stick.y + c.stick.height / 2};
  down(1, centre);
  move(1, centre + Vec2(c.stick.width / 4, 0));
  EXPECT_NEAR(input.standard().axis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(tc.knob->screenRect().x - k.x, c.stick.width / 4, 0.01f);
}

// Stick: 300 units square, 100 units in from the left and bottom edges.
INSTANTIATE_TEST_SUITE_P(
    Screens, ControlsLayout,
    testing::Values(
        ScreenCase{{1280, 720}, 0.5f, 2.0f / 3, {66.667f, 453.333f, 200, 200}, {640, 0, 640, 720}},
        ScreenCase{{1920, 1080}, 0.5f, 1, {100, 680, 300, 300}, {960, 0, 960, 1080}},
        // Wider than the reference: half way between width (4/3) and height (1).
        ScreenCase{{2560, 1080}, 0.5f, 1.1547005f, {115.470f, 618.120f, 346.410f, 346.410f}, {1280, 0, 1280, 1080}},
        ScreenCase{{1280, 1024}, 0, 2.0f / 3, {66.667f, 757.333f, 200, 200}, {640, 0, 640, 1024}},
        ScreenCase{{1280, 1024}, 1, 1024.0f / 1080, {94.815f, 644.741f, 284.444f, 284.444f}, {640, 0, 640, 1024}}));

TEST_F(UiFixture, PivotsAnchorsAndParentsWithoutARectangle) {
  UiRect *panel = nullptr, *child = nullptr, *corner = nullptr;
  build([&](World& w, GameObject& c) {
    // A 800x400 window centred on the screen.
    GameObject& win = w.createObject("OptionsWindow", &c.transform());
    panel = &win.addComponent<UiRect>(UiRectDesc{.sizeDelta = {800, 400}});
    // A group object without a rectangle passes the window's through.
    GameObject& group = w.createObject("Group", &win.transform());
    // Stretched over the window's left half with a 10-unit margin all round.
    GameObject& left = w.createObject("Left", &group.transform());
    child =
        &left.addComponent<UiRect>(UiRectDesc{.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {-20, -20}});
    // Hung on the window's top-right corner by its own top-right corner.
    GameObject& close = w.createObject("Close", &win.transform());
    corner = &close.addComponent<UiRect>(UiRectDesc{.anchorMin = {1, 1},
                                                    .anchorMax = {1, 1},
                                                    .pivot = {1, 1},
                                                    .anchoredPosition = {-5, -5},
                                                    .sizeDelta = {50, 50}});
  });
  frame();
  expectRect(panel->screenRect(), {560, 340, 800, 400});
  expectRect(child->screenRect(), {570, 350, 380, 380});
  expectRect(corner->screenRect(), {1305, 345, 50, 50});

  // Moved by game code: the on-demand pass sees it before the next frame does.
  panel->setAnchoredPosition({100, 0});
  expectRect(child->computeScreenRect(), {670, 350, 380, 380});
  expectRect(child->screenRect(), {570, 350, 380, 380});
  frame();
  expectRect(child->screenRect(), {670, 350, 380, 380});
}

TEST_F(UiFixture, RectangleOutsideAnyCanvasHasNoScreenRect) {
  UiRect* loose = nullptr;
  build([&](World& w, GameObject&) { loose = &w.createObject("Loose").addComponent<UiRect>(); });
  frame();
  expectRect(loose->computeScreenRect(), {0, 0, 0, 0});
}

}  // namespace
}  // namespace tiptoe::test
