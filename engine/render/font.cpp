/*
 * Loads a TrueType file through stb_truetype and answers text measurements and glyph drawing from
 * it. The constructor either sets up the face and fills tables for common code points, or leaves
 * the face null, and the metric methods then use fixed proportions while glyph drawing does
 * nothing. Measurements start in the font's own units and are scaled to a whole pixel size, so
 * layout and drawn glyphs agree.
 */
#include "engine/render/font.h"

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/utf8.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::render {

// stb keeps a pointer into m_file instead of copying it, so those bytes must stay in place as long
// as the face is used.
struct Font::Face {
  stbtt_fontinfo info;
};

namespace {
// The fallback's advance and line metrics, as fractions of the em.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackAscent = 0.93f;
constexpr float kFallbackLine = 1.17f;
}  // namespace

Font::Font(const std::string& path) {
  // Read at its exact size: a stream read grows its buffer by doubling, which held
  // about 1 MB for a 0.76 MB font for as long as the game ran.
  const core::FileResult read = core::readRegularFile(path, kMaxFileBytes, m_file);
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_file.data());
  auto face = std::make_unique<Face>();
  if (!read || m_file.empty() || stbtt_InitFont(&face->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) {
    core::logError("render.font_missing", "cannot read the font '%s'%s%s; text will be measured but not drawn",
                   path.c_str(), read ? "" : ": ", read ? "" : read.error.c_str());
    m_file = std::string();
    return;
  }
  m_face = std::move(face);
  stbtt_GetFontVMetrics(&m_face->info, &m_ascent, &m_descent, &m_lineGap);
  // unitsPerEm from the head table, which stb reads for the em scale.
  m_unitsPerEm = int(std::lround(1.0f / stbtt_ScaleForMappingEmToPixels(&m_face->info, 1.0f)));
  m_glyphIndex.resize(kCachedRange);
  m_advance.resize(kCachedRange);
  for (char32_t cp = 0; cp < kCachedRange; ++cp) {
    int g = stbtt_FindGlyphIndex(&m_face->info, int(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&m_face->info, g, &adv, &lsb);
    m_glyphIndex[cp] = g;
    m_advance[cp] = adv;
  }
}

Font::~Font() = default;

// Halves round away from zero and the result is at least 1: 12.5 becomes 13, 0.3 becomes 1.
int Font::pixelSize(float size) { return std::max(1, int(std::lround(size))); }

float Font::scale(int pixelSize) const { return float(pixelSize) / float(m_unitsPerEm); }

// Index 0 is the missing glyph, also returned when no font loaded, so hasGlyph is then false.
int Font::glyphIndex(char32_t cp) const {
  if (!m_face) return 0;
  if (cp < kCachedRange) return m_glyphIndex[cp];
  return stbtt_FindGlyphIndex(&m_face->info, int(cp));
}

bool Font::hasGlyph(char32_t cp) const { return glyphIndex(cp) != 0; }

// Needs a loaded face: without one the cached table is empty and must not be indexed.
int Font::advanceUnits(char32_t cp) const {
  if (cp < kCachedRange) return m_advance[cp];
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&m_face->info, glyphIndex(cp), &adv, &lsb);
  return adv;
}

float Font::advance(char32_t cp, float size) const {
  int px = pixelSize(size);
  if (cp == '\n') return 0;
  if (!m_face) return kFallbackAdvance * float(px);
  return float(advanceUnits(cp)) * scale(px);
}

// Newlines add no width, so text with several lines is measured as if joined into one. In the
// fallback, 3 code points at 20 px give 3 * 0.55 * 20 = 33.
float Font::lineWidth(std::string_view utf8, float size) const {
  int px = pixelSize(size);
  if (!m_face) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
      if (nextCodepoint(utf8, i) != '\n') ++n;
    }
    return float(n) * kFallbackAdvance * float(px);
  }
  // Sums whole font units and scales once, so rounding errors do not build up along the line.
  int units = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = nextCodepoint(utf8, i);
    if (cp != '\n') units += advanceUnits(cp);
  }
  return float(units) * scale(px);
}

float Font::lineHeight(float size) const {
  int px = pixelSize(size);
  if (!m_face) return kFallbackLine * float(px);
  // stb gives the descent as a negative number, so subtracting adds it: 1600 + 400 + 48 = 2048
  // units, or 16 px at size 16 with 2048 units per em.
  return std::ceil(float(m_ascent - m_descent + m_lineGap) * scale(px));
}

float Font::ascent(float size) const {
  int px = pixelSize(size);
  if (!m_face) return std::round(kFallbackAscent * float(px));
  return std::round(float(m_ascent) * scale(px));
}

// Takes `px` as given, without pixelSize's rounding. The box is all zeros without a face.
Font::GlyphBox Font::glyphBox(char32_t cp, int px) const {
  GlyphBox box;
  if (!m_face) return box;
  float s = scale(px);
  stbtt_GetGlyphBitmapBox(&m_face->info, glyphIndex(cp), s, s, &box.x0, &box.y0, &box.x1, &box.y1);
  return box;
}

// Uses the same scale as glyphBox, so the box for the same `cp` and `px` gives the `w` and `h` to
// pass. Without a face `out` is left untouched.
void Font::rasterize(char32_t cp, int px, uint8_t* out, int w, int h, int stride) const {
  if (!m_face) return;
  float s = scale(px);
  stbtt_MakeGlyphBitmap(&m_face->info, out, w, h, stride, s, s, glyphIndex(cp));
}

}  // namespace engine::render
