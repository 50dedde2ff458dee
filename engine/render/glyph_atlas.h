#pragma once
// Glyphs baked on demand into one 8-bit coverage image, each at the exact pixel size
// it is drawn at (so text is never scaled up and stays crisp). CPU side only; the
// renderer uploads the rows that changed.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/font.h"

namespace engine::render {

class GlyphAtlas {
 public:
  struct Glyph {
    uint16_t x = 0, y = 0, width = 0, height = 0;  ///< in the atlas, pixels
    int16_t left = 0, top = 0;  ///< ink box offset from the pen on the baseline (y down)
  };

  explicit GlyphAtlas(const Font& font, int size = 1024);

  /// The glyph of `codepoint` at `pixelSize`, baked now if it is new. When the atlas
  /// is full it starts over (generation() changes; earlier results are stale).
  const Glyph& glyph(char32_t codepoint, int pixelSize);

  int size() const { return m_size; }
  const uint8_t* pixels() const { return m_pixels.data(); }
  /// Counts restarts of the atlas.
  uint32_t generation() const { return m_generation; }
  size_t glyphCount() const { return m_glyphs.size(); }

  /// Rows [dirtyBegin, dirtyEnd) changed since the last markClean (empty when equal).
  int dirtyBegin() const { return m_dirtyBegin; }
  int dirtyEnd() const { return m_dirtyEnd; }
  void markClean() { m_dirtyBegin = m_dirtyEnd = 0; }

 private:
  void reset();
  bool place(int w, int h, int& x, int& y);

  const Font& m_font;
  int m_size;
  std::vector<uint8_t> m_pixels;
  std::unordered_map<uint64_t, Glyph> m_glyphs;
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> m_shelves;
  int m_nextShelfY = 0;
  uint32_t m_generation = 0;
  int m_dirtyBegin = 0, m_dirtyEnd = 0;
};

}  // namespace engine::render
