/*
 * Packs glyph bitmaps into one coverage image in horizontal shelves and remembers each by
 * codepoint and pixel size. A lookup that misses measures the glyph, finds it a spot, has the font
 * draw straight into the image and widens the dirty row range. When no spot is left, everything is
 * wiped and packing starts again, which invalidates references handed out before.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::render {
namespace {
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int size) : m_font(font), m_size(std::max(size, 64)) {
  m_pixels.resize(size_t(m_size) * size_t(m_size));
  m_glyphs.reserve(1024);
  m_shelves.reserve(64);
  reset();
  m_generation = 0;
}

void GlyphAtlas::reset() {
  std::fill(m_pixels.begin(), m_pixels.end(), uint8_t(0));
  m_glyphs.clear();
  m_shelves.clear();
  m_nextShelfY = 0;
  ++m_generation;
  m_dirtyBegin = 0;
  // Wiping touches every row, so the whole image counts as changed.
  m_dirtyEnd = m_size;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  // First fit: a shelf 20 high takes glyphs 14 to 20 high, since 14 * 4 = 20 * 3 - 4.
  for (Shelf& s : m_shelves) {
    // A shelf much taller than the glyph would waste its height.
    if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.x + w + kPadding <= m_size) {
      x = s.x;
      y = s.y;
      s.x += w + kPadding;
      return true;
    }
  }
  if (m_nextShelfY + h + kPadding > m_size || w + kPadding > m_size) return false;
  m_shelves.push_back({m_nextShelfY, h, kPadding + w + kPadding});
  x = kPadding;
  y = m_nextShelfY;
  m_nextShelfY += h + kPadding;
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint, int pixelSize) {
  const uint64_t key = (uint64_t(uint32_t(pixelSize)) << 32) | uint64_t(codepoint);
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;

  Font::GlyphBox box = m_font.glyphBox(codepoint, pixelSize);
  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  Glyph g;
  g.left = int16_t(box.x0);
  g.top = int16_t(box.y0);
  if (w > 0 && h > 0) {
    int x = 0, y = 0;
    if (!place(w, h, x, y)) {
      core::logWarning("render.atlas_full", "glyph atlas full at %zu glyphs; starting over", m_glyphs.size());
      reset();
      // Cached with zero size, so asking again does not wipe the atlas each time.
      if (!place(w, h, x, y)) return m_glyphs.emplace(key, g).first->second;  // larger than the atlas
    }
    m_font.rasterize(codepoint, pixelSize, &m_pixels[size_t(y) * size_t(m_size) + size_t(x)], w, h, m_size);
    g.x = uint16_t(x);
    g.y = uint16_t(y);
    g.width = uint16_t(w);
    g.height = uint16_t(h);
    // Equal bounds mean clean; a merge with the 0 left by markClean would drag in every row from
    // the top.
    if (m_dirtyBegin == m_dirtyEnd) {
      m_dirtyBegin = y;
      m_dirtyEnd = y + h;
    } else {
      m_dirtyBegin = std::min(m_dirtyBegin, y);
      m_dirtyEnd = std::max(m_dirtyEnd, y + h);
    }
  }
  return m_glyphs.emplace(key, g).first->second;
}

}  // namespace engine::render
