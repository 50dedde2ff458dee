// Font metrics, glyph baking and layout on the CPU: no GL context needed, so UI
// tests and headless runs measure exactly what will be drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::render;

namespace {

// The font is loaded on the first call and then shared by all tests here, which is why it is
// handed out as const.
const Font& font() {
  static Font f;
  return f;
}

TEST(Font, CoversLatinGreekAndCyrillic) {
  ASSERT_TRUE(font().loaded());
  for (char32_t cp : {U'A', U'z', U'é', U'ß', U'Ł', U'ő', U'Ω', U'λ', U'Ж', U'я', U'Ё', U'ї'})
    EXPECT_TRUE(font().hasGlyph(cp)) << uint32_t(cp);
  EXPECT_FALSE(font().hasGlyph(U'中')) << "no CJK in DejaVu Sans";
}

TEST(Font, WidthIsTheSumOfAdvancesAndScalesWithSize) {
  const std::string text = "Score: 120 — Ωμέγα Ждём";
  float sum = 0;
  // nextCodepoint moves i past the bytes it read, so the loop has no step of its own. Equality
  // with this plain sum means that lineWidth adds no kerning between pairs.
  for (size_t i = 0; i < text.size();) sum += font().advance(nextCodepoint(text, i), 20);
  EXPECT_FLOAT_EQ(font().lineWidth(text, 20), sum);
  EXPECT_NEAR(font().lineWidth(text, 40), 2 * font().lineWidth(text, 20), 0.01f);
  EXPECT_LT(font().lineWidth("iiii", 20), font().lineWidth("WWWW", 20)) << "proportional";
  EXPECT_EQ(font().lineWidth("", 20), 0.0f);
  EXPECT_NEAR(font().lineHeight(20), 20 * 1.17f, 1.0f) << "the UI's estimate and the font agree";
  // Sizes are rounded to whole pixels before measuring, so 21.6 and 22 must give the same width.
  EXPECT_FLOAT_EQ(font().lineWidth("abc", 21.6f), font().lineWidth("abc", 22)) << "measured at the drawn size";
}

TEST(Font, MissingFileLogsAndStillMeasures) {
  // The expectation has to exist before the constructor runs, because that is where the message is
  // logged.
  tiptoe::test::ExpectLog expect("render.font_missing");
  Font missing("/nonexistent/font.ttf");
  EXPECT_EQ(expect.count(), 1);
  EXPECT_FALSE(missing.loaded());
  EXPECT_GT(missing.lineWidth("Hello", 20), 20.0f);
  // The Cyrillic pair takes four bytes and the Latin one two, so equal widths show that the
  // fallback counts code points, not bytes.
  EXPECT_FLOAT_EQ(missing.lineWidth("Жж", 20), missing.lineWidth("ab", 20)) << "one advance per code point";
  EXPECT_GT(missing.lineHeight(20), 20.0f);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // One sequence each of one, two, three and four bytes. The literal is split before the last b
  // because b is a hex digit and would otherwise be read as part of the \x80 escape.
  std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";
  std::u32string out;
  for (size_t i = 0; i < s.size();) out += nextCodepoint(s, i);
  EXPECT_EQ(out, U"aé€\U0001F600b");
  // A lead byte without its continuation uses up only itself, so the x after C3 survives. E2 and
  // 82 are cut short by FF, and each of the three becomes its own replacement: five bytes in, five
  // code points out.
  std::string bad = "\xC3" "x\xE2\x82" "\xFF";
  out.clear();
  for (size_t i = 0; i < bad.size();) out += nextCodepoint(bad, i);
  EXPECT_EQ(out, U"\uFFFDx\uFFFD\uFFFD\uFFFD");
  // Decoded naively these two bytes would give 0x2F, a slash. An overlong form must be rejected,
  // again byte by byte.
  std::string overlong = "\xC0\xAF";
  out.clear();
  for (size_t i = 0; i < overlong.size();) out += nextCodepoint(overlong, i);
  EXPECT_EQ(out, U"\uFFFD\uFFFD");
}

TEST(GlyphAtlas, BakesEachSizeAtItsOwnPixelSize) {
  GlyphAtlas atlas(font());
  const GlyphAtlas::Glyph& small = atlas.glyph(U'Ж', 12);
  // Copied because the next glyph() call may change the atlas's storage, and the height is still
  // needed after it.
  const GlyphAtlas::Glyph small2 = small;
  const GlyphAtlas::Glyph& big = atlas.glyph(U'Ж', 36);
  EXPECT_NEAR(float(big.height) / float(small2.height), 3.0f, 0.5f);
  EXPECT_EQ(atlas.glyphCount(), 2u);
  atlas.glyph(U'Ж', 12);
  EXPECT_EQ(atlas.glyphCount(), 2u) << "cached";
  // The bitmap really holds the glyph: solid pixels inside its box.
  int solid = 0;
  // The atlas is one coverage byte per texel, in rows of size() texels; 255 is fully covered.
  for (int y = big.y; y < big.y + big.height; ++y)
    for (int x = big.x; x < big.x + big.width; ++x) solid += atlas.pixels()[size_t(y) * size_t(atlas.size()) + size_t(x)] == 255;
  EXPECT_GT(solid, 50);
  EXPECT_EQ(atlas.glyph(U' ', 20).width, 0) << "blank glyphs take no space";
}

TEST(GlyphAtlas, StartsOverWhenFull) {
  // 64 by 64 is 4096 texels, about 157 for each of the 26 letters, far too few for capitals at 30
  // pixels.
  GlyphAtlas atlas(font(), 64);
  uint32_t generation = atlas.generation();
  for (char32_t cp = U'A'; cp <= U'Z'; ++cp) atlas.glyph(cp, 30);
  // A changed generation tells holders of glyph positions that the atlas was restarted and those
  // positions no longer hold.
  EXPECT_NE(atlas.generation(), generation);
  const GlyphAtlas::Glyph& z = atlas.glyph(U'Z', 30);
  EXPECT_GT(z.width, 0) << "the glyph that did not fit is baked after the restart";
}

// Layout ------------------------------------------------------------------------------

struct LayoutFixture : ::testing::Test {
  TextLayout layout;
  // Glyphs of all lines lie in one array and a line is a range of it. The index is not checked, so
  // tests assert the line count first.
  std::u32string lineText(size_t l) const {
    std::u32string s;
    const TextLine& line = layout.lines()[l];
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) s += layout.glyphs()[g].codepoint;
    return s;
  }
};

TEST_F(LayoutFixture, WrapsAtSpacesWithinTheWidth) {
  const float size = 20;
  // Wide enough for the longer of the two expected lines plus a pixel, so the expected breaks
  // follow from the font's own measure. The space at a break belongs to neither line.
  const float width = std::max(font().lineWidth("Find the key", size), font().lineWidth("under the old", size)) + 1;
  layout.layout(font(), "Find the key under the old bed", {0, 0, width, 200}, size, ui::TextAnchor::UpperLeft, true);
  ASSERT_EQ(layout.lines().size(), 3u);
  EXPECT_EQ(lineText(0), U"Find the key");
  EXPECT_EQ(lineText(1), U"under the old");
  EXPECT_EQ(lineText(2), U"bed");
  for (const TextLine& l : layout.lines()) EXPECT_LE(l.width, width);
  EXPECT_FLOAT_EQ(layout.extent().y, 3 * font().lineHeight(size));
}

TEST_F(LayoutFixture, BreaksAWordLongerThanTheLineAndHonoursNewlines) {
  // Twenty letters at five per line make four lines and the b a fifth. The width has no slack, so
  // a line that fits exactly must be accepted, and the newline after a full line must not add an
  // empty one.
  layout.layout(font(), "aaaaaaaaaaaaaaaaaaaa\nb", {0, 0, font().lineWidth("aaaaa", 16), 100}, 16,
                ui::TextAnchor::UpperLeft, true);
  ASSERT_EQ(layout.lines().size(), 5u);
  EXPECT_EQ(lineText(0), U"aaaaa");
  EXPECT_EQ(lineText(4), U"b");
  layout.layout(font(), "one\ntwo", {0, 0, 10, 100}, 16, ui::TextAnchor::UpperLeft, false);
  ASSERT_EQ(layout.lines().size(), 2u) << "newlines break even without wrapping";
  layout.layout(font(), "no wrap here at all", {0, 0, 10, 100}, 16, ui::TextAnchor::UpperLeft, false);
  EXPECT_EQ(layout.lines().size(), 1u);
}

TEST_F(LayoutFixture, AnchorsAlignLinesAndTheBlock) {
  const ui::Rect rect{100, 50, 400, 200};
  const float size = 20, lh = font().lineHeight(size), asc = font().ascent(size);
  struct Case {
    ui::TextAnchor anchor;
    float x, baseline;
  };
  const float w = font().lineWidth("Hello", size);
  // The rect spans x 100 to 500 and y 50 to 250. Each baseline is the block's top plus the ascent;
  // for LowerRight the top is 250 - lh. Snapping to whole pixels is why the checks allow a
  // difference of 1.
  for (Case c : {Case{ui::TextAnchor::UpperLeft, 100, 50 + asc}, Case{ui::TextAnchor::MiddleCenter, 100 + (400 - w) / 2, 50 + (200 - lh) / 2 + asc},
                 Case{ui::TextAnchor::LowerRight, 500 - w, 250 - lh + asc}}) {
    layout.layout(font(), "Hello", rect, size, c.anchor, false);
    EXPECT_NEAR(layout.glyphs()[0].x, c.x, 1.0f) << int(c.anchor);
    EXPECT_NEAR(layout.glyphs()[0].baseline, c.baseline, 1.0f) << int(c.anchor);
    EXPECT_EQ(layout.glyphs()[0].x, std::round(layout.glyphs()[0].x)) << "lines start on whole pixels";
  }
}

}  // namespace
