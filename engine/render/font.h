#pragma once
// The game's font (DejaVu Sans: Latin, Greek, Cyrillic) on the CPU: metrics for
// measuring and glyph bitmaps for the atlas. Works without a GL context, so headless
// runs and UI tests measure text exactly as the renderer will draw it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/draw_list.h"

namespace engine::render {

class Font : public ui::TextMetrics {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// Loads a TrueType file. When the file is missing or damaged: a log line
  /// ("render.font_missing") and a fallback that measures with fixed advances and
  /// draws nothing.
  explicit Font(const std::string& path = kDefaultPath);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool loaded() const { return m_face != nullptr; }
  /// The font has a real glyph for this code point (not the missing-glyph box).
  bool hasGlyph(char32_t codepoint) const;

  /// Text is drawn at whole pixel sizes so glyphs are crisp; every metric below uses
  /// the size rounded this way. `size` is the em height in pixels.
  static int pixelSize(float size);

  float lineWidth(std::string_view utf8, float size) const override;
  float lineHeight(float size) const override;
  /// Baseline below the top of a line, in pixels.
  float ascent(float size) const;
  /// Horizontal advance of one code point, in pixels.
  float advance(char32_t codepoint, float size) const;

  /// A glyph's ink box relative to the pen on the baseline (y down), in pixels.
  struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  GlyphBox glyphBox(char32_t codepoint, int pixelSize) const;
  /// Draws the glyph's coverage (0-255) into `out` (w x h, row stride `stride`).
  void rasterize(char32_t codepoint, int pixelSize, uint8_t* out, int w, int h, int stride) const;

 private:
  int glyphIndex(char32_t codepoint) const;
  int advanceUnits(char32_t codepoint) const;
  float scale(int pixelSize) const;

  struct Face;
  std::unique_ptr<Face> m_face;
  /// A font file larger than this is refused as damaged (DejaVu Sans is 0.76 MB).
  static constexpr size_t kMaxFileBytes = size_t(32) << 20;
  std::string m_file;  // the whole file: stb reads its tables in place
  // Cached for the code points the game's texts use (Latin to Cyrillic).
  static constexpr char32_t kCachedRange = 0x600;
  std::vector<int> m_glyphIndex;
  std::vector<int> m_advance;
  int m_ascent = 0, m_descent = 0, m_lineGap = 0, m_unitsPerEm = 1;
};

}  // namespace engine::render
