// Rounded shapes and frames of the UI pass: drawn with fewer pixels than their
// rectangles, and still every pixel that shows any colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Pixels;

namespace {

class UiShapes : public GlSceneTest {
 protected:
  ui::DrawList list;
  void SetUp() override {
    GlSceneTest::SetUp();
    if (!render) return;
    render->setUiLists(&list, nullptr);
    build([&](scene::World&) {});  // no camera: the screen is cleared black under the UI
  }
};

struct Shape {
  const char* what;
  ui::Rect rect;
  float radius;
};

class RoundedShape : public UiShapes, public ::testing::WithParamInterface<Shape> {};

// The coverage the shader gives a pixel centre: the rounded rect's distance, a half
// pixel wide edge, inside the rect's own quad.
float coverage(const Shape& s, float px, float py) {
  if (!s.rect.contains({px, py})) return 0.0f;
  const float hw = s.rect.width * 0.5f, hh = s.rect.height * 0.5f;
  const float r = std::clamp(s.radius, 0.0f, std::min(hw, hh));
  const float qx = std::abs(px - (s.rect.x + hw)) - hw + r, qy = std::abs(py - (s.rect.y + hh)) - hh + r;
  const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

TEST_P(RoundedShape, EveryPixelOfTheCurveIsDrawn) {
  const Shape& s = GetParam();
  list.addRect() = ui::DrawRect{.rect = s.rect, .color = {1, 1, 1, 1}, .cornerRadius = s.radius};
  frame();
  const Pixels p = screen();
  int worst = 0, inked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int expected = int(std::lround(coverage(s, float(x) + 0.5f, float(y) + 0.5f) * 255.0f));
      worst = std::max(worst, std::abs(p.at(x, y).r - expected));
      inked += expected > 0;
    }
  EXPECT_LE(worst, 2) << s.what;
  EXPECT_GT(inked, 100) << s.what;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundedShape,
                         ::testing::Values(Shape{"disk", {40.3f, 30.6f, 133.0f, 133.0f}, 66.5f},
                                           Shape{"small disk", {20, 20, 11, 11}, 5.5f},
                                           Shape{"rounded panel", {10.5f, 180.2f, 290.0f, 40.0f}, 13.0f},
                                           Shape{"slight rounding", {200, 20, 100, 80}, 3.0f},
                                           Shape{"square", {200, 120, 60, 40}, 0.0f}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(UiShapes, FrameDrawnAsItsRimLooksTheSameUnderAnOpaqueImage) {
  // The minimap's frame and image: a translucent rounded frame, an opaque image inset
  // in it (the image's texture here is a render texture cleared opaque).
  const ui::TextureHandle image = render->createRenderTexture({.width = 32, .height = 32});
  world->createObject("Fill").addComponent<Camera>(CameraDesc{.clearColor = {0.2f, 0.6f, 0.3f, 1}, .target = image});
  auto draw = [&](float border) {
    list.clear();
    list.addRect() = ui::DrawRect{.rect = {20.4f, 30.7f, 200, 160}, .color = {0.75f, 0.72f, 0.65f, 0.9f},
                                  .cornerRadius = 7, .border = border};
    list.addRect() = ui::DrawRect{.rect = {24.4f, 34.7f, 192, 152}, .texture = image};
    frame();
    return screen();
  };
  const Pixels solid = draw(0), rim = draw(5.3f);
  EXPECT_EQ(solid.data, rim.data);
  // A rim wider than half the frame is no rim: the frame is drawn whole.
  const Pixels wide = draw(150);
  EXPECT_EQ(solid.data, wide.data);
}

}  // namespace
