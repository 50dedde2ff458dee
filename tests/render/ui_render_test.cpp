// The UI's draw lists drawn over the 3D image: rectangles and text.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::isBackground;
using tiptoe::test::near;
using tiptoe::test::Pixels;
using tiptoe::test::Rgba;

namespace {

// The renderer is given pointers to both lists once, in SetUp, so a test only fills them and calls
// frame(). The camera sees an empty world, so any pixel that differs from the background was drawn
// by the UI.
class UiRender : public GlSceneTest {
 protected:
  ui::DrawList retained, overlay;
  void SetUp() override {
    GlSceneTest::SetUp();
    // The base SetUp can leave render null, and everything after this line needs it.
    if (!render) return;
    render->setUiLists(&retained, &overlay);
    build([&](scene::World&) { camera({0, 0, 5}); });
  }
  static bool white(Rgba c) { return c.r == 255 && c.g == 255 && c.b == 255; }
  // Passed to Pixels::count as its test. It also counts the faint edge pixels of a glyph, not only
  // the solid ones.
  static bool ink(Rgba c) { return !isBackground(c); }
};

TEST_F(UiRender, LabelDrawsItsTextWhereItIsMeasured) {
  const std::string text = "Tiptoe Ждём Ωμέγα";
  ui::DrawText& t = retained.addText();
  t.text = text;
  t.rect = {10, 10, 300, 40};
  t.size = 24;
  frame();
  Pixels p = screen();
  const float width = render->font().lineWidth(text, 24);
  const int lineHeight = int(render->font().lineHeight(24));
  EXPECT_GT(p.count(10, 10, 310, 10 + lineHeight, ink), 300) << "the label's pixels are not background";
  // The two extra rows leave room for rounding of the baseline and the line height.
  EXPECT_EQ(p.count(0, 10 + lineHeight + 2, kWidth, kHeight, ink), 0) << "nothing below the line";
  int rightmost = 0;
  // Columns are scanned left to right, one pixel wide each, so the last one holding ink remains.
  for (int x = 0; x < kWidth; ++x)
    if (p.count(x, 0, x + 1, kHeight, ink) > 0) rightmost = x;
  // The measure includes the empty margin after the last letter, so the ink may end a few pixels
  // short of it.
  EXPECT_NEAR(float(rightmost), 10 + width, 4.0f) << "ink ends where the measure says";
}

// Glyphs are baked at the size they are drawn and land texel on pixel: what reaches
// the screen is exactly the font's coverage at that size, never a scaled copy.
class CrispText : public UiRender, public ::testing::WithParamInterface<float> {};

TEST_P(CrispText, ScreenPixelsAreTheGlyphBitmapAtItsSize) {
  const float size = GetParam();
  ui::DrawText& t = overlay.addText();
  t.text = "H";
  t.rect = {20, 20, 200, 100};
  t.size = size;
  frame();
  Pixels p = screen();
  const Font& font = render->font();
  // The bitmap must be baked at the rounded size the renderer uses; 21.6 is drawn at 22.
  const int px = Font::pixelSize(size);
  Font::GlyphBox box = font.glyphBox(U'H', px);
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  ASSERT_GT(w, 0);
  std::vector<uint8_t> coverage(size_t(w * h));
  // The last argument is the row stride; rows are packed without padding, as the y * w + x lookups
  // below expect.
  font.rasterize(U'H', px, coverage.data(), w, h, w);
  // The glyph's box is relative to the pen on the baseline, and the baseline is rounded to a whole
  // row. With an ascent of 13.4 it falls on row 33, and a box.y0 of -10 would put the top at row
  // 23.
  const int left = 20 + box.x0, top = int(std::round(20 + font.ascent(size))) + box.y0;
  int mismatched = 0, solid = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = float(coverage[size_t(y * w + x)]) / 255.0f;
      // White text blended over the background's red value of 5: coverage 0 gives 5, 255 gives
      // 255, and 128 gives 130. The comparison below leaves 2 steps for rounding in the blend.
      int expected = int(std::round(5 * (1 - a) + 255 * a));
      mismatched += std::abs(p.at(left + x, top + y).r - expected) > 2;
      solid += coverage[size_t(y * w + x)] == 255;
    }
  EXPECT_EQ(mismatched, 0) << "size " << size;
  // Unhinted outlines: below about 14 pixels a stem can straddle two columns.
  if (size >= 14) {
    EXPECT_GT(solid, 0) << "the H's stems hold solid pixels";
  }
  EXPECT_EQ(p.count(0, 0, left, kHeight, ink), 0) << "nothing left of the glyph";
  // One column past the box is left unchecked.
  EXPECT_EQ(p.count(left + w + 1, 0, kWidth, kHeight, ink), 0) << "nothing right of it";
}

// 21 and 21.6 are close but bake at different pixel sizes, 21 and 22. Only 11 falls under the
// limit for the solid stem check.
INSTANTIATE_TEST_SUITE_P(HudSizes, CrispText, ::testing::Values(11.0f, 14.0f, 21.0f, 21.6f, 32.0f, 48.0f));

TEST_F(UiRender, AnchorsPlaceTextInsideTheRect) {
  struct Case {
    ui::TextAnchor anchor;
    int column, row;  // 0..2
  };
  for (Case c : {Case{ui::TextAnchor::UpperLeft, 0, 0}, Case{ui::TextAnchor::MiddleCenter, 1, 1},
                 Case{ui::TextAnchor::LowerRight, 2, 2}}) {
    // The list keeps its entries between frames, so the previous anchor's text would otherwise
    // show up in a cell that must be empty.
    overlay.clear();
    ui::DrawText& t = overlay.addText();
    t.text = "Hi";
    t.rect = {0, 0, float(kWidth), float(kHeight)};
    t.size = 20;
    t.anchor = c.anchor;
    frame();
    Pixels p = screen();
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) {
        // Multiplying before dividing makes the cells meet without gaps even when the size is no
        // multiple of 3: a width of 100 would split at 0, 33, 66 and 100.
        int n = p.count(col * kWidth / 3, row * kHeight / 3, (col + 1) * kWidth / 3, (row + 1) * kHeight / 3, ink);
        if (col == c.column && row == c.row) {
          EXPECT_GT(n, 20) << int(c.anchor);
        } else {
          EXPECT_EQ(n, 0) << int(c.anchor) << " cell " << col << "," << row;
        }
      }
  }
}

TEST_F(UiRender, RectanglesFillAndRoundTheirCorners) {
  // Half of a 100 wide rect starting at x 20 ends at 70, so x 30 is red and x 110 is background.
  retained.addRect() = ui::DrawRect{.rect = {20, 20, 100, 50}, .color = {1, 0, 0, 1}, .fill = 0.5f};
  retained.addRect() = ui::DrawRect{.rect = {20, 100, 100, 60}, .color = {0, 1, 0, 1}, .cornerRadius = 20};
  // The rect spans y 20 to 120 and a quarter of it is filled from below, from y 95 on: row 110 is
  // blue, row 40 is not.
  retained.addRect() = ui::DrawRect{.rect = {150, 20, 40, 100}, .color = {0, 0, 1, 1}, .fill = 0.25f,
                                    .fillVertical = true};
  frame();
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(30, 45), 255, 0, 0));
  EXPECT_TRUE(isBackground(p.at(110, 45))) << "horizontal fill stops halfway";
  EXPECT_TRUE(near(p.at(70, 130), 0, 255, 0));
  // The corner's circle has its centre at (40, 120) and radius 20; this pixel is about 26 away
  // from it. Row 130 in the next check lies on the straight part of the edge.
  EXPECT_TRUE(isBackground(p.at(21, 101))) << "rounded corner is cut";
  EXPECT_TRUE(near(p.at(21, 130), 0, 255, 0)) << "edge midpoint is inside";
  EXPECT_TRUE(near(p.at(170, 110), 0, 0, 255)) << "vertical fill grows from the bottom";
  EXPECT_TRUE(isBackground(p.at(170, 40)));
}

TEST_F(UiRender, OverlayDrawsOverTheRetainedUiAndBothOverTheScene) {
  retained.addRect() = ui::DrawRect{.rect = {0, 0, 100, 100}, .color = {1, 0, 0, 1}};
  overlay.addRect() = ui::DrawRect{.rect = {50, 50, 100, 100}, .color = {0, 0, 1, 0.5f}};
  frame();
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(25, 25), 255, 0, 0));
  EXPECT_TRUE(near(p.at(75, 75), 128, 0, 128, 2)) << "half transparent blue over red";
  // Half of the background's red 5 rounds to 3, while the blue is half of 255 plus half of the
  // background's own blue.
  EXPECT_TRUE(near(p.at(125, 125), 3, 3, 132, 2)) << "over the camera's background";
}

TEST_F(UiRender, ImageTexturesDrawWithTheirUv) {
  auto checker = Texture::create(makeChecker(4, 2, {1, 1, 1, 1}, {0, 0, 0, 1}), false);
  ui::TextureHandle h = render->registerTexture(checker);
  retained.addRect() = ui::DrawRect{.rect = {0, 0, 100, 100}, .texture = h};
  // The uv rect is x, y, width and height. The checker has two cells per side, so this picks the
  // one black cell and stretches it over the whole rectangle.
  retained.addRect() = ui::DrawRect{.rect = {100, 0, 100, 100}, .texture = h, .uv = {0.5f, 0, 0.5f, 0.5f}};
  frame();
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(25, 25), 255, 255, 255));  // top-left cell of the checker is colour a
  EXPECT_TRUE(near(p.at(75, 25), 0, 0, 0));
  EXPECT_TRUE(near(p.at(150, 50), 0, 0, 0)) << "uv picks the top-right cell alone";
  render->releaseTexture(h);
  frame();
  EXPECT_TRUE(near(screen().at(25, 25), 255, 255, 255)) << "a released handle draws plain colour";
}

}  // namespace

namespace {

TEST_F(UiRender, ScaledSceneKeepsItsPictureAndTheUiStaysSharp) {
  box({0, 0, 0}, flat({1, 0, 0, 1}));  // in front of the fixture's camera
  // Only the 3D image is drawn at half size. The centre and corner checks show that it still
  // covers the full window afterwards.
  render->setRenderScale(0.5f);
  ui::DrawText& t = overlay.addText();
  t.text = "H";
  t.rect = {20, 20, 100, 40};
  t.size = 24;
  frame();
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), 255, 0, 0));
  EXPECT_TRUE(isBackground(p.at(kWidth - 5, kHeight - 5)));
  // The label is drawn after the enlargement, at full resolution: pixel for pixel the
  // glyph's bitmap.
  Font::GlyphBox box = render->font().glyphBox(U'H', 24);
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  std::vector<uint8_t> coverage(size_t(w * h));
  render->font().rasterize(U'H', 24, coverage.data(), w, h, w);
  const int left = 20 + box.x0, top = int(std::round(20 + render->font().ascent(24))) + box.y0;
  int mismatched = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = float(coverage[size_t(y * w + x)]) / 255.0f;
      // The expected blend starts from the background's red of 5, so the label has to stay clear
      // of the red box in the middle.
      mismatched += std::abs(p.at(left + x, top + y).r - int(std::round(5 * (1 - a) + 255 * a))) > 2;
    }
  EXPECT_EQ(mismatched, 0);
}

}  // namespace
